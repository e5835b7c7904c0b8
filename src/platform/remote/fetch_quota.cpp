#include "fetch_quota.h"

#include <algorithm>

namespace platform {

std::optional<int64_t> FetchQuota::take(int64_t now) {
    // Fetches that left the window no longer count. One stamped after `now` (the clock was set
    // back) is dropped too, so a clock moved back frees the quota instead of locking it for longer.
    std::erase_if(times_, [&](int64_t t) { return t <= now - settings_.windowSeconds || t > now; });
    if (int(times_.size()) >= settings_.maxFetches) return times_.front() + settings_.windowSeconds;
    times_.push_back(now);
    return std::nullopt;
}

void FetchQuota::restore(std::vector<int64_t> times) {
    std::sort(times.begin(), times.end());
    times_ = std::move(times);
}

}  // namespace platform
