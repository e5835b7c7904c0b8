#pragma once
// The analytics batch as the game uploads it, and the checks a batch passes before it is stored:
//   { "batch": "<id>", "events": [ { "name", "session", "seq", "time", "params": {...} } ] }
// A batch that fails any check is refused whole, with the first problem found.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace collector {

/// Most events one batch may carry.
inline constexpr std::size_t kMaxBatchEvents = 10000;

struct BatchEvent {
    std::string name;     ///< 1-40 letters, digits and underscores, kept as sent
    std::string session;  ///< the sending session's id (1-64 of letters, digits, "-_.:")
    int64_t seq = 0;      ///< per-session sequence number, >= 0
    int64_t timeMs = 0;   ///< when it happened: Unix time in milliseconds (device clock), >= 0
    std::string params;   ///< the "params" object as compact JSON text; "{}" when absent
};

struct Batch {
    std::string id;                  ///< 1-64 of letters, digits, "-_.:"; the same id is stored once
    std::vector<BatchEvent> events;  ///< 1..kMaxBatchEvents, in sending order
};

/// A parsed batch, or `error` naming the first problem ("events[3].name: ...").
struct ParsedBatch {
    std::optional<Batch> batch;
    std::string error;
};

/// Parses and checks a batch body; never throws.
ParsedBatch parseBatch(std::string_view body);

/// True for 1-40 letters, digits and underscores.
bool isEventName(std::string_view name);

}  // namespace collector
