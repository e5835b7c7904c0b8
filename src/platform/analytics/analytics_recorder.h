#pragma once
// The analytics service as the game reaches it through the engine: every event the game sends is
// kept in memory in sending order (for the driver and tests to read back) and written to the
// debug log as one information line. Nothing is uploaded yet; the recorder is the local end of
// the analytics pipeline.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace platform {

/// One named value sent with an event.
struct AnalyticsParameter {
    std::string name;   ///< parameter name, as the sender wrote it
    std::string value;  ///< value in text form
    bool operator==(const AnalyticsParameter&) const = default;
};

/// One event as it was sent.
struct AnalyticsEvent {
    std::string name;                            ///< event name, exactly as sent (may be empty)
    std::vector<AnalyticsParameter> parameters;  ///< in sending order; empty for plain events
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsRecorder {
public:
    /// Writes its lines to `log`, which must outlive the recorder.
    explicit AnalyticsRecorder(Log& log) : log_(log) {}

    /// Records one event and writes "analytics: NAME" (with " k=v" per parameter) to the log.
    /// Never fails; any text is accepted as a name.
    void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});

    /// Every event since construction or the last `clear()`, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    /// The names of `events()`, in the same order.
    std::vector<std::string> names() const;
    /// True when an event named exactly `name` was recorded since the last `clear()`.
    bool contains(std::string_view name) const;
    /// Forgets every recorded event (the log keeps its lines).
    void clear() { events_.clear(); }

    /// "NAME k=v ...": the event in text form, one " k=v" per parameter.
    static std::string describe(const AnalyticsEvent& event);

private:
    Log& log_;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
