#pragma once
// Which of a clip's events a stretch of play passes. Successive stretches share their ends, so
// each pass through an event's time is counted exactly once, however the time is cut into
// frames: a frame that jumps over several loops fires the event once per loop.

#include <cstddef>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace platform {

/// The most loops one update fires events for; a longer jump keeps only its latest passes
/// (frames are capped far below this, so only a stalled clock could get there).
inline constexpr double kMaxEventPasses = 64.0;

/// Indexes into `clip.events` of the events passed while the state's elapsed time went from
/// `from` (excluded, or included when `fromStart`: the state has just begun) to `to` seconds,
/// in firing order: by time, then by their order in the clip. `clip` must be valid.
std::vector<size_t> eventsPassed(const AnimationClip& clip, double from, double to, bool fromStart);

}  // namespace platform
