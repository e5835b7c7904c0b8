/*
 * Turns the state of three services into titled text blocks for the panel. Each function returns
 * just a title and a lambda; the service is read when the panel calls that lambda, through
 * references captured here. The engine given to the analytics section is held the same way, so it
 * too must still exist whenever the text is asked for.
 */
#include "platform/host/services_panel_sections.h"

#include <ctime>

#include "platform/analytics/analytics_service.h"
#include "platform/device/device.h"
#include "platform/remote/remote_settings.h"

namespace platform {

namespace {
/// "HH:MM:SS UTC" of a Unix time in milliseconds.
std::string clockText(int64_t unixMs) {
    // Milliseconds are dropped, not rounded: 86399999 becomes 86399 seconds and reads "23:59:59
    // UTC". The date is lost as well, so an upload from an earlier day looks like one from today.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    // Fills the local buffer, where plain gmtime would use one shared by the whole process.
    gmtime_r(&seconds, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &utc);
    return std::string(text) + " UTC";
}
}  // namespace

PanelSection remoteSettingsSection(RemoteSettings& remote) {
    return {"Remote settings", [&remote] {
                const FetchReport& fetch = remote.lastFetch();
                std::string status = "last fetch: ";
                // Status and reason are separate fields of the report: the first two tests read
                // one, the last two the other, and each match appends to the same line.
                if (fetch.status == FetchStatus::Success) status += "success";
                if (fetch.status == FetchStatus::Pending) status += "pending";
                if (fetch.reason == FetchFailure::Throttled)
                    status += "throttled until " + LocalClock::format(fetch.throttledUntil);
                if (fetch.reason == FetchFailure::Error) status += "error";
                std::vector<std::string> lines{status};
                for (const std::string& key : remote.knownKeys()) {
                    // A key whose source is neither Remote nor Default still gets its line, marked
                    // "none".
                    const RemoteSettings::Source from = remote.source(key);
                    const char* source = from == RemoteSettings::Source::Remote    ? "remote"
                                         : from == RemoteSettings::Source::Default ? "default"
                                                                                   : "none";
                    lines.push_back(key + " = " + remote.getString(key) + " (" + source + ")");
                }
                return lines;
            }};
}

PanelSection connectionSection(DeviceService& device) {
    return {"Connection", [&device] {
                return std::vector<std::string>{std::string(reachabilityName(device.reachability()))};
            }};
}

PanelSection analyticsSection(AnalyticsService& analytics, Engine& engine) {
    return {
        "Analytics", [&analytics, &engine] {
            // The current real time goes in with each call, so the wait before the next try is up
            // to date whenever the panel draws.
            const AnalyticsStatus s = analytics.status(engine.clocks().realTime);
            const AnalyticsTotals& totals = analytics.totals();
            std::vector<std::string> lines;
            lines.push_back("queue: " + std::to_string(s.queued) + " events" +
                            (s.sending ? ", a batch on its way" : ""));
            // The time is optional and is read only when present; until then the count of
            // delivered events is not shown either.
            lines.push_back(totals.lastUploadMs ? "last upload: " + clockText(*totals.lastUploadMs) + ", " +
                                                      std::to_string(totals.uploaded) + " events in all"
                                                : "last upload: none yet");
            if (!s.lastError.empty()) lines.push_back("last failure: " + s.lastError);
            // Adding 0.5 before the cast rounds to the nearest second: 2.4 shows as 2 and 2.6 as
            // 3. With no wait left the line is absent.
            if (s.retryInSeconds > 0)
                lines.push_back("next try in " + std::to_string(static_cast<int>(s.retryInSeconds + 0.5)) +
                                " s (" + std::to_string(s.failures) + " failed in a row)");
            lines.push_back("to: " + s.backend);
            return lines;
        }};
}

}  // namespace platform
