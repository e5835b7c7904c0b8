#pragma once
// The local date and time the game sees. Normally the machine's; tests and the driver set it to
// a fixed moment, after which it advances with the real frame time it is told about.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

class LocalClock {
public:
    /// The current local date and time.
    DateTime now() const;
    /// From now on `now()` starts at `at` and advances with `advance()`.
    void set(const DateTime& at);
    /// Back to the machine's clock.
    void useSystemClock() { base_.reset(); }
    /// Real seconds that passed (the frame loop calls this each frame).
    void advance(double realSeconds) { elapsed_ += realSeconds; }

    /// Parses "YYYY-MM-DDTHH:MM:SS"; nullopt when malformed or out of range.
    static std::optional<DateTime> parse(const std::string& text);
    static std::string format(const DateTime& t);
    /// Seconds from 1970-01-01T00:00:00 to `t`, both read as UTC (no zone, no daylight saving).
    static int64_t secondsOf(const DateTime& t);
    /// The moment `seconds` after 1970-01-01T00:00:00 in UTC; the inverse of secondsOf.
    static DateTime dateOf(int64_t seconds);

private:
    std::optional<DateTime> base_;
    double elapsed_ = 0.0;
};

}  // namespace platform
