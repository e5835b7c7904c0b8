/*
 * Builds the figure's looping clips from hand-written keys and wires them into an animator. Each
 * builder lists only the tracks it poses and passes them through fromRest, which fills in the
 * remaining parts and makes the keys offsets from the rest pose. danceClip picks a builder by
 * number, and setUpDanceFigure loops over 1..kDanceCount, using danceName for both a state and the
 * bool that starts it. A new dance therefore needs a builder, a case in danceClip and a higher
 * kDanceCount together.
 */
#include "content/anim/dance_clips.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/clip_builder.h"

namespace content {

using namespace platform;

namespace {

// Angles are Euler degrees {pitch x, yaw y, roll z}. An arm hanging down at rest rises
// sideways with roll: +z for the right arm (+x side), -z for the left; pitch -90 holds an arm
// straight forward. Each dance ends on its first pose, so the loop has no jump.
constexpr Ease kSoft = Ease::InOut;

// Every track of a dance is measured from the figure's rest pose, and every dance poses the
// root and all parts (unmoved ones at rest), so that nothing keeps the previous dance's pose.
ClipRef fromRest(const ClipBuilder& builder) {
    // Works on a copy of the built clip, whose tracks can then be added to and edited before it is
    // handed out.
    auto clip = std::make_shared<AnimationClip>(*builder.build());
    // The empty path stands for the figure's root, which kFigureParts does not list.
    std::vector<std::string> paths = {""};
    paths.insert(paths.end(), kFigureParts.begin(), kFigureParts.end());
    for (const std::string& path : paths) {
        auto it =
            std::find_if(clip->tracks.begin(), clip->tracks.end(), [&](auto& t) { return t.path == path; });
        if (it == clip->tracks.end()) {
            clip->tracks.emplace_back().path = path;
            // Adding a track can reallocate the vector and invalidate the iterator, so it is taken
            // again from the new end.
            it = clip->tracks.end() - 1;
        }
        AnimationTrack& t = *it;
        // Position and rotation are filled separately, because a track may have keys for only one
        // of them: the root in clap has position keys but gets its single rotation key here. Scale
        // is not filled in.
        if (t.position.empty()) t.position = {Vec3Key{}};
        if (t.rotation.empty()) t.rotation = {QuatKey{}};
    }
    // Runs after the loop so that the tracks just added get the same base as those from the
    // builder.
    for (AnimationTrack& t : clip->tracks) t.base = TrackBase::Rest;
    return clip;
}

// The right arm swings between 150 and 115 degrees twice a loop, while the left arm, head and root
// sway once. The head rolls against the root: +10 when the root is at -4.
ClipRef wave() {
    return fromRest(
        ClipBuilder("Dance1")
            .length(1.2)
            .loop()
            .rotation("ArmR", {{0.0, {0, 0, 150}, kSoft},
                               {0.3, {0, 0, 115}, kSoft},
                               {0.6, {0, 0, 150}, kSoft},
                               {0.9, {0, 0, 115}, kSoft},
                               {1.2, {0, 0, 150}}})
            .rotation("ArmL", {{0.0, {0, 0, -15}, kSoft}, {0.6, {0, 0, -35}, kSoft}, {1.2, {0, 0, -15}}})
            .rotation("Head", {{0.0, {0, 0, 10}, kSoft}, {0.6, {0, 0, -10}, kSoft}, {1.2, {0, 0, 10}}})
            .rotation("", {{0.0, {0, 0, -4}, kSoft}, {0.6, {0, 0, 4}, kSoft}, {1.2, {0, 0, -4}}}));
}

// The hop takes the first 0.6 s, up until 0.3 and down again; equal keys at 0.6 and 1.0 then hold
// the landing for 0.4 s before the next one. The arms and legs use the same times, so they peak
// with the root.
ClipRef jump() {
    return fromRest(
        ClipBuilder("Dance2")
            .length(1.0)
            .loop()
            .position(
                "",
                {{0.0, {0, 0, 0}, kSoft}, {0.3, {0, 0.45f, 0}, kSoft}, {0.6, {0, 0, 0}}, {1.0, {0, 0, 0}}})
            .rotation(
                "ArmR",
                {{0.0, {0, 0, 20}, kSoft}, {0.3, {0, 0, 160}, kSoft}, {0.6, {0, 0, 20}}, {1.0, {0, 0, 20}}})
            .rotation("ArmL", {{0.0, {0, 0, -20}, kSoft},
                               {0.3, {0, 0, -160}, kSoft},
                               {0.6, {0, 0, -20}},
                               {1.0, {0, 0, -20}}})
            .rotation("LegL",
                      {{0.0, {0, 0, 0}, kSoft}, {0.3, {35, 0, 0}, kSoft}, {0.6, {0, 0, 0}}, {1.0, {0, 0, 0}}})
            .rotation(
                "LegR",
                {{0.0, {0, 0, 0}, kSoft}, {0.3, {35, 0, 0}, kSoft}, {0.6, {0, 0, 0}}, {1.0, {0, 0, 0}}}));
}

// Rotations interpolate the shorter way round, so a lone pair of keys at 0 and 360 would not turn
// at all. The root keys leave out kSoft, which would slow the spin at each 120-degree key.
ClipRef spin() {
    // Three thirds of a turn: each key less than half a turn from the next.
    return fromRest(
        ClipBuilder("Dance3")
            .length(1.5)
            .loop()
            .rotation("", {{0.0, {0, 0, 0}}, {0.5, {0, 120, 0}}, {1.0, {0, 240, 0}}, {1.5, {0, 360, 0}}})
            .rotation("ArmR", {{0.0, {0, 0, 90}}, {1.5, {0, 0, 90}}})
            .rotation("ArmL", {{0.0, {0, 0, -90}}, {1.5, {0, 0, -90}}})
            .rotation("Head", {{0.0, {-15, 0, 0}}, {1.5, {-15, 0, 0}}}));
}

// The left side moves in the first 0.8 s and the right side in the second. The right limbs repeat
// their starting pose at 0.8 to stay still until then; without that key they would begin drifting
// towards their 1.2 pose from 0.0.
ClipRef sideSteps() {
    return fromRest(
        ClipBuilder("Dance4")
            .length(1.6)
            .loop()
            .position("", {{0.0, {0, 0, 0}, kSoft},
                           {0.4, {-0.35f, 0, 0}, kSoft},
                           {0.8, {0, 0, 0}, kSoft},
                           {1.2, {0.35f, 0, 0}, kSoft},
                           {1.6, {0, 0, 0}}})
            .rotation(
                "LegL",
                {{0.0, {0, 0, 0}, kSoft}, {0.4, {0, 0, -25}, kSoft}, {0.8, {0, 0, 0}}, {1.6, {0, 0, 0}}})
            .rotation("LegR",
                      {{0.0, {0, 0, 0}}, {0.8, {0, 0, 0}, kSoft}, {1.2, {0, 0, 25}, kSoft}, {1.6, {0, 0, 0}}})
            .rotation("ArmL", {{0.0, {0, 0, -10}, kSoft},
                               {0.4, {0, 0, -55}, kSoft},
                               {0.8, {0, 0, -10}},
                               {1.6, {0, 0, -10}}})
            .rotation(
                "ArmR",
                {{0.0, {0, 0, 10}}, {0.8, {0, 0, 10}, kSoft}, {1.2, {0, 0, 55}, kSoft}, {1.6, {0, 0, 10}}}));
}

// The arms mirror each other by opposite yaw: 25 degrees outwards when open, 12 past straight
// ahead when they meet. They meet at 0.25 and 0.75, and the nod and the small bounce peak on the
// same keys, so all of these must move together if the beat changes.
ClipRef clap() {
    // Arms held forward, opening outwards (yaw away from the body) and meeting in front.
    return fromRest(ClipBuilder("Dance5")
                        .length(1.0)
                        .loop()
                        .rotation("ArmR", {{0.0, {-90, 25, 0}, kSoft},
                                           {0.25, {-90, -12, 0}, kSoft},
                                           {0.5, {-90, 25, 0}, kSoft},
                                           {0.75, {-90, -12, 0}, kSoft},
                                           {1.0, {-90, 25, 0}}})
                        .rotation("ArmL", {{0.0, {-90, -25, 0}, kSoft},
                                           {0.25, {-90, 12, 0}, kSoft},
                                           {0.5, {-90, -25, 0}, kSoft},
                                           {0.75, {-90, 12, 0}, kSoft},
                                           {1.0, {-90, -25, 0}}})
                        .rotation("Head", {{0.0, {0, 0, 0}, kSoft},
                                           {0.25, {12, 0, 0}, kSoft},
                                           {0.5, {0, 0, 0}, kSoft},
                                           {0.75, {12, 0, 0}, kSoft},
                                           {1.0, {0, 0, 0}}})
                        .position("", {{0.0, {0, 0, 0}, kSoft},
                                       {0.25, {0, 0.08f, 0}, kSoft},
                                       {0.5, {0, 0, 0}, kSoft},
                                       {0.75, {0, 0.08f, 0}, kSoft},
                                       {1.0, {0, 0, 0}}}));
}

// The arms are siblings of the body, not its children, so turning the body does not carry them;
// they repeat its 35-degree yaw on the same keys to stay in line with it.
ClipRef twist() {
    // Body and arms swing one way while the head looks the other, knees bending on each side.
    return fromRest(
        ClipBuilder("Dance6")
            .length(1.2)
            .loop()
            .rotation("Body", {{0.0, {0, 0, 0}, kSoft},
                               {0.3, {0, 35, 0}, kSoft},
                               {0.6, {0, 0, 0}, kSoft},
                               {0.9, {0, -35, 0}, kSoft},
                               {1.2, {0, 0, 0}}})
            .rotation("ArmR", {{0.0, {-60, 0, 0}, kSoft},
                               {0.3, {-60, 35, 0}, kSoft},
                               {0.6, {-60, 0, 0}, kSoft},
                               {0.9, {-60, -35, 0}, kSoft},
                               {1.2, {-60, 0, 0}}})
            .rotation("ArmL", {{0.0, {-60, 0, 0}, kSoft},
                               {0.3, {-60, 35, 0}, kSoft},
                               {0.6, {-60, 0, 0}, kSoft},
                               {0.9, {-60, -35, 0}, kSoft},
                               {1.2, {-60, 0, 0}}})
            .rotation("Head", {{0.0, {0, 0, 0}, kSoft},
                               {0.3, {0, -15, 0}, kSoft},
                               {0.6, {0, 0, 0}, kSoft},
                               {0.9, {0, 15, 0}, kSoft},
                               {1.2, {0, 0, 0}}})
            .rotation("LegL",
                      {{0.0, {0, 0, 0}, kSoft}, {0.3, {20, 0, 0}, kSoft}, {0.6, {0, 0, 0}}, {1.2, {0, 0, 0}}})
            .rotation(
                "LegR",
                {{0.0, {0, 0, 0}}, {0.6, {0, 0, 0}, kSoft}, {0.9, {20, 0, 0}, kSoft}, {1.2, {0, 0, 0}}}));
}

}  // namespace

// There is no range check: 7 gives "Dance7", although danceClip(7) gives nullptr.
std::string danceName(int n) {
    return "Dance" + std::to_string(n);
}

// Builds a new clip on each call; nothing is cached, so callers that want to share one must keep
// the reference.
ClipRef danceClip(int n) {
    switch (n) {
        case 1:
            return wave();
        case 2:
            return jump();
        case 3:
            return spin();
        case 4:
            return sideSteps();
        case 5:
            return clap();
        case 6:
            return twist();
        default:
            return nullptr;
    }
}

// Goes through fromRest like the dances, so the legs, body and root are keyed at rest here too and
// do not keep a dance's last pose.
ClipRef figureIdleClip() {
    return fromRest(
        ClipBuilder("Idle")
            .length(2.0)
            .loop()
            .rotation("Head", {{0.0, {0, 0, 0}, kSoft},
                               {0.5, {0, 12, 0}, kSoft},
                               {1.5, {0, -12, 0}, kSoft},
                               {2.0, {0, 0, 0}}})
            .rotation("ArmL", {{0.0, {0, 0, -3}, kSoft}, {1.0, {0, 0, -6}, kSoft}, {2.0, {0, 0, -3}}})
            .rotation("ArmR", {{0.0, {0, 0, 3}, kSoft}, {1.0, {0, 0, 6}, kSoft}, {2.0, {0, 0, 3}}}));
}

void setUpDanceFigure(Animator& animator) {
    animator.addState("Idle", figureIdleClip());
    animator.setDefaultState("Idle");
    for (int n = 1; n <= kDanceCount; ++n) {
        animator.addState(danceName(n), danceClip(n));
        // The same name serves as target state and as parameter. No transition made here leads
        // back to "Idle".
        animator.addTransition(std::string(Animator::kAnyState), danceName(n), danceName(n), true);
        // Starts each bool at false, so the figure idles until a caller sets one.
        animator.setBool(danceName(n), false);
    }
}

}  // namespace content
