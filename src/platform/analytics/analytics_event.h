#pragma once
// One analytics event on its way to the collector, and the batch that carries events there. An
// event keeps the session it was sent in, its place in that session and the moment it was sent,
// so the collector can order and de-duplicate what arrives from many runs and many resends.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Longest accepted event name, in characters.
inline constexpr std::size_t kMaxEventNameLength = 40;

/// An event as the queue keeps it.
struct QueuedEvent {
    std::string name;     ///< 1..kMaxEventNameLength letters, digits and underscores, as sent
    std::string session;  ///< the id of the app run that sent it
    int64_t seq = 0;      ///< 0, 1, 2, ... within its session, in sending order
    int64_t timeMs = 0;   ///< Unix time in milliseconds (the device's clock) when it was sent
    bool operator==(const QueuedEvent&) const = default;
};

/// Events sent together under one id; a resend keeps the id, so the collector counts it once.
struct QueuedBatch {
    std::string id;                   ///< 1..64 of letters, digits and "-_.:"
    std::vector<QueuedEvent> events;  ///< oldest first
};

/// True when `name` follows the naming rules: 1 to 40 ASCII letters, digits and underscores (a
/// leading underscore included, as a result event of an unsaved mode has).
bool validEventName(std::string_view name);

/// The batch as the collector's upload format: {"batch": ID, "events": [{"name", "session",
/// "seq", "time"}, ...]}.
std::string batchJson(const QueuedBatch& batch);

/// One event as a JSON object with its batch id: {"batch", "name", "session", "seq", "time"}
/// (a line of the file backend).
std::string eventJsonLine(const QueuedEvent& event, std::string_view batchId);

}  // namespace platform
