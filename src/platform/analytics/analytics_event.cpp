/*
 * Checks event names and turns events into JSON, either a whole batch for upload or one line per
 * event.
 */
#include "platform/analytics/analytics_event.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// Both output forms share these fields; nlohmann::json sorts object keys, so the text order is
// name, seq, session, time.
nlohmann::json eventObject(const QueuedEvent& e) {
    return {{"name", e.name}, {"session", e.session}, {"seq", e.seq}, {"time", e.timeMs}};
}
}  // namespace

bool validEventName(std::string_view name) {
    // The empty check is needed because all_of accepts an empty range.
    if (name.empty() || name.size() > kMaxEventNameLength) return false;
    // Explicit ASCII ranges keep the result independent of the locale: "level_2" passes, "level-2"
    // does not.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string batchJson(const QueuedBatch& batch) {
    nlohmann::json events = nlohmann::json::array();
    for (const QueuedEvent& e : batch.events) events.push_back(eventObject(e));
    return nlohmann::json{{"batch", batch.id}, {"events", std::move(events)}}.dump();
}

std::string eventJsonLine(const QueuedEvent& event, std::string_view batchId) {
    nlohmann::json line = eventObject(event);
    line["batch"] = batchId;
    return line.dump();
}

}  // namespace platform
