/*
 * Builds small clips for level props; the lift and the gate each ease between two keys, at 0 and
 * at the given seconds, and do not loop.
 */
#include "content/anim/stock_clips.h"

#include "platform/anim/clip_builder.h"

namespace content {

using namespace platform;

ClipRef liftClip(float height, double seconds) {
    return ClipBuilder("Lift")
        .length(seconds)
        .position("", {{0.0, {0.0f, 0.0f, 0.0f}}, {seconds, {0.0f, height, 0.0f}}})
        .relative()
        .easeInOut()
        .build();
}

// With one pair of keys the turn takes the shorter way, so 270 degrees would swing 90 backwards.
ClipRef gateClip(float degrees, double seconds, const std::string& hingePath) {
    return ClipBuilder("GateOpen")
        .length(seconds)
        .rotation(hingePath, {{0.0, {0.0f, 0.0f, 0.0f}}, {seconds, {0.0f, degrees, 0.0f}}})
        .relative()
        .easeInOut()
        .build();
}

ClipRef stillClip(const std::string& name) {
    return ClipBuilder(name).build();
}

}  // namespace content
