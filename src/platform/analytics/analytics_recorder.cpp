/*
 * Keeps sent events in a list in memory and logs each one as it arrives; the queries read that
 * same list.
 */
#include "analytics_recorder.h"

#include <algorithm>

namespace platform {

void AnalyticsRecorder::logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    events_.push_back({std::string(name), std::move(parameters)});
    // Described from the stored copy, because the parameters were moved into it.
    log_.info("analytics: " + describe(events_.back()));
}

std::vector<std::string> AnalyticsRecorder::names() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const AnalyticsEvent& e : events_) out.push_back(e.name);
    return out;
}

bool AnalyticsRecorder::contains(std::string_view name) const {
    return std::any_of(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

std::string AnalyticsRecorder::describe(const AnalyticsEvent& event) {
    std::string line = event.name;
    // An event "level_end" with level 3 and stars 2 gives "level_end level=3 stars=2"; values are
    // not quoted or escaped.
    for (const AnalyticsParameter& p : event.parameters) line += " " + p.name + "=" + p.value;
    return line;
}

}  // namespace platform
