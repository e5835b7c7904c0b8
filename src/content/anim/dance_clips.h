#pragma once
// The celebration figure's dances. The figure's root carries the animator and has six direct
// children, "Body", "Head", "ArmL", "ArmR", "LegL" and "LegR", each with its origin at its joint
// (arms at the shoulders, legs at the hips, the head at the neck) and hanging straight down at
// rest. Every track is measured from the parts' rest pose, so the dances work wherever the
// figure stands and whatever its proportions, and switching dances mid-move does not drift.

#include <array>
#include <string>
#include <string_view>

#include "platform/anim/animation_clip.h"

namespace platform {
class Animator;
}

namespace content {

/// How many dances there are; states and bool parameters are "Dance1" .. "Dance6".
inline constexpr int kDanceCount = 6;
/// The names of the figure's moving parts.
inline constexpr std::array<std::string_view, 6> kFigureParts = {"Body", "Head", "ArmL",
                                                                 "ArmR", "LegL", "LegR"};

/// "Dance" + n, the state and bool parameter of dance n (1..kDanceCount).
std::string danceName(int n);

/// Dance n, looping, 1 to 2 s: 1 waves an arm, 2 jumps, 3 spins, 4 steps side to side, 5 claps,
/// 6 twists. Outside 1..kDanceCount: nullptr (an animator refuses it with an error).
platform::ClipRef danceClip(int n);

/// "Idle": a slow look around, looping.
platform::ClipRef figureIdleClip();

/// Gives `animator` the states "Idle" (default) and "Dance1" .. "Dance6", the bool parameters
/// "Dance1" .. "Dance6" (false), and a transition from any state to DanceN when "DanceN" is true.
void setUpDanceFigure(platform::Animator& animator);

}  // namespace content
