/*
 * Checks a clip's length first, then its keys and events against that length, and returns the
 * first problem as text, empty when there is none.
 */
#include "animation_clip.h"

#include <cmath>

namespace platform {

namespace {

// "" when every key time is finite, inside 0..length and not before the previous key.
template <class Key>
std::string checkKeys(const std::vector<Key>& keys, double length, const char* channel) {
    double previous = 0.0;
    for (const Key& k : keys) {
        // The finite test is needed because NaN makes both comparisons false and would pass as in
        // range.
        if (!std::isfinite(k.time) || k.time < 0.0 || k.time > length)
            return std::string(channel) + " key at " + std::to_string(k.time) + " s lies outside 0.." +
                   std::to_string(length) + " s";
        // Equal times are allowed: in a 2 s clip, keys at 0, 1, 1 and 2 pass, while 0, 1.5 and 1
        // are refused.
        if (k.time < previous) return std::string(channel) + " keys are not in time order";
        previous = k.time;
    }
    return "";
}

}  // namespace

std::string validateClip(const AnimationClip& clip) {
    auto fail = [&](const std::string& what) { return "clip '" + clip.name + "': " + what; };
    if (!std::isfinite(clip.length) || clip.length < 0.0) return fail("length must be a finite number >= 0");
    if (clip.loop && clip.length <= 0.0) return fail("a looping clip needs a length > 0");
    for (const AnimationTrack& t : clip.tracks) {
        // The three channels are checked before a result is read; if several are wrong, position
        // is reported before rotation, and rotation before scale.
        for (auto err :
             {checkKeys(t.position, clip.length, "position"), checkKeys(t.rotation, clip.length, "rotation"),
              checkKeys(t.scale, clip.length, "scale")})
            if (!err.empty()) return fail("track '" + t.path + "': " + err);
    }
    // Unlike keys, events may be listed in any time order.
    for (const AnimationEvent& e : clip.events) {
        if (e.name.empty()) return fail("an event has no name");
        if (!std::isfinite(e.time) || e.time < 0.0 || e.time > clip.length)
            return fail("event '" + e.name + "' at " + std::to_string(e.time) + " s lies outside the clip");
    }
    return "";
}

}  // namespace platform
