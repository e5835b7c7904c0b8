#include "clip_events.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

std::vector<size_t> eventsPassed(const AnimationClip& clip, double from, double to, bool fromStart) {
    std::vector<std::pair<double, size_t>> hits;  // (elapsed time of the pass, event index)
    auto inside = [&](double at) { return (at > from || (fromStart && at == from)) && at <= to; };
    if (!clip.loop) {
        for (size_t i = 0; i < clip.events.size(); ++i)
            if (inside(clip.events[i].time)) hits.emplace_back(clip.events[i].time, i);
    } else {
        const double length = clip.length;
        double earliest = std::max(from, to - kMaxEventPasses * length);
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const double at = clip.events[i].time;
            // First pass at or after the window's start; the loop below skips it when excluded.
            double k = std::max(0.0, std::floor((earliest - at) / length));
            for (double t = at + k * length; t <= to; k += 1.0, t = at + k * length)
                if (t >= earliest && inside(t)) hits.emplace_back(t, i);
        }
    }
    std::sort(hits.begin(), hits.end());
    std::vector<size_t> order;
    order.reserve(hits.size());
    for (auto& h : hits) order.push_back(h.second);
    return order;
}

}  // namespace platform
