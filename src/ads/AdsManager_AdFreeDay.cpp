// The ad-free day as the ad controller keeps it: the saved start moment and the check at app
// start. Moments are local wall-clock time at whole-second resolution; differences are taken on
// the wall-clock reading itself, so a daylight-saving change does not move the end of the day.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "progress/keys.h"

using namespace platform;

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

/// Seconds from 1970-01-01T00:00:00 to `t` read as a wall-clock moment; nullopt for a moment
/// that no calendar has (month 13, 30 February, hour 24, a year outside 1..9999).
std::optional<int64_t> wallSeconds(const DateTime& t) {
    using namespace std::chrono;
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
        t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    year_month_day date{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}};
    if (!date.ok()) return std::nullopt;
    return sys_days{date}.time_since_epoch().count() * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

/// A span of seconds as [-][d.]hh:mm:ss ("1.00:00:00", "23:59:59", "-00:00:05").
std::string spanText(int64_t seconds) {
    const char* sign = seconds < 0 ? "-" : "";
    int64_t s = std::llabs(seconds);
    char buf[48];
    int64_t days = s / kSecondsPerDay, rest = s % kSecondsPerDay;
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", sign, (long long)days, (long long)(rest / 3600),
                      (long long)(rest / 60 % 60), (long long)(rest % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", sign, (long long)(rest / 3600),
                      (long long)(rest / 60 % 60), (long long)(rest % 60));
    return buf;
}

/// The six date keys as one moment (absent keys read 0).
DateTime savedMoment() {
    return {Store::GetInt(progress::kYear), Store::GetInt(progress::kMonth), Store::GetInt(progress::kDay),
            Store::GetInt(progress::kHour), Store::GetInt(progress::kMin),   Store::GetInt(progress::kSec)};
}

/// "Y-M-D h:m:s" with the numbers as stored, for a moment that may not be a date at all.
std::string rawText(const DateTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
           std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

}  // namespace

void AdsManager::SaveDate() {
    DateTime now = engine().clock().now();
    Store::SetInt(progress::kYear, now.year);
    Store::SetInt(progress::kMonth, now.month);
    Store::SetInt(progress::kDay, now.day);
    Store::SetInt(progress::kHour, now.hour);
    Store::SetInt(progress::kMin, now.minute);
    Store::SetInt(progress::kSec, now.second);
}

void AdsManager::CompareDate() {
    DateTime saved = savedMoment();
    if (saved.year == 0) return;  // no ad-free day was ever earned, or the last one ended
    DateTime now = engine().clock().now();
    std::optional<int64_t> from = wallSeconds(saved), to = wallSeconds(now);
    if (!from || !to) {
        // A damaged record decides nothing and is kept as it is for a later look; ads stay on.
        Debug::LogError("the saved start of the ad-free day is not a date: " + rawText(saved) +
                        "; ads stay on");
        return;
    }
    int64_t difference = *to - *from;
    Debug::Log("prev date : " + LocalClock::format(saved));
    Debug::Log("current date : " + LocalClock::format(now));
    Debug::Log("Difference: " + spanText(difference));
    // Whole days, truncated toward zero: a clock set back before the saved moment keeps ads off.
    if (difference / kSecondsPerDay < 1) {
        isAdsRemovedByReward = true;
        Debug::Log("Keep Ads Off");
        return;
    }
    isAdsRemovedByReward = false;
    for (std::string_view key : {progress::kWatchAds, progress::kYear, progress::kMonth, progress::kDay,
                                 progress::kHour, progress::kMin, progress::kSec})
        Store::SetInt(key, 0);
    Debug::Log("Re-enable ADS");
}
