#include "local_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {
DateTime fromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

int64_t LocalClock::secondsOf(const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return int64_t(timegm(&tm));
}

DateTime LocalClock::dateOf(int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fromTm(tm);
}

DateTime LocalClock::now() const {
    if (!base_) {
        std::tm tm{};
        std::time_t t = std::time(nullptr);
        localtime_r(&t, &tm);
        return fromTm(tm);
    }
    // The fixed moment is wall time; adding seconds in UTC arithmetic keeps it free of DST jumps.
    // The nudge keeps sums of frame times such as 2700 x 1/60 from landing a hair below 45.
    return dateOf(secondsOf(*base_) + static_cast<int64_t>(std::floor(elapsed_ + 1e-6)));
}

void LocalClock::set(const DateTime& at) {
    base_ = at;
    elapsed_ = 0.0;
}

std::optional<DateTime> LocalClock::parse(const std::string& text) {
    DateTime t;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    // Reject days that the month does not have (2026-02-30).
    if (dateOf(secondsOf(t)) != t) return std::nullopt;
    return t;
}

std::string LocalClock::format(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace platform
