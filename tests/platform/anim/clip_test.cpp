// Clip data on its own: sampling keys, which events a stretch of play passes, what a valid clip
// is, and what the builder makes.

#include <algorithm>

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/clip_events.h"
#include "platform/anim/clip_sampler.h"

namespace platform::testing {
namespace {

struct SampleCase {
    double t;
    glm::vec3 expected;
};

TEST(ClipSampling, PositionKeysLinearEasedAndHeldOutside) {
    // 0..1 linear along x, 1..3 eased along y, then a step at 4 (two keys at the same time).
    const std::vector<Vec3Key> keys = {
        {0, {0, 0, 0}}, {1, {2, 0, 0}, Ease::InOut}, {3, {2, 4, 0}}, {4, {2, 4, 0}}, {4, {9, 9, 9}}};
    const SampleCase cases[] = {
        {-1.0, {0, 0, 0}},      // before the first key: its value
        {0.0, {0, 0, 0}},       //
        {0.25, {0.5f, 0, 0}},   // linear
        {1.0, {2, 0, 0}},       // on a key
        {1.5, {2, 0.625f, 0}},  // eased: a quarter through moves 0.15625 of the way
        {2.0, {2, 2, 0}},       // eased segments pass their middle at half way
        {2.5, {2, 3.375f, 0}},  // and end slowly
        {3.999, {2, 4, 0}},     // before the step
        {4.0, {9, 9, 9}},       // a step takes the later of two keys at one time
        {10.0, {9, 9, 9}},      // after the last key: its value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        expectNear(sampleKeys(keys, c.t), c.expected);
    }
}

TEST(ClipSampling, RotationSlerpsTheShortWay) {
    const std::vector<QuatKey> quarter = {{0, Transform::fromEuler({0, 0, 0})},
                                          {1, Transform::fromEuler({0, 90, 0})}};
    EXPECT_NEAR(degreesBetween(sampleKeys(quarter, 0.5), Transform::fromEuler({0, 45, 0})), 0.0f, 0.05f);
    EXPECT_NEAR(degreesBetween(sampleKeys(quarter, 0.25), Transform::fromEuler({0, 22.5f, 0})), 0.0f, 0.05f);
    // 350 -> 10 degrees passes through 0, not 180.
    const std::vector<QuatKey> acrossZero = {{0, Transform::fromEuler({0, 350, 0})},
                                             {1, Transform::fromEuler({0, 10, 0})}};
    EXPECT_NEAR(degreesBetween(sampleKeys(acrossZero, 0.5), Transform::fromEuler({0, 0, 0})), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(sampleKeys(acrossZero, 0.3)), 1.0f, 1e-5f);
}

// A cursor carried from sample to sample (as an animator carries one per track) must give what
// a fresh search and glm's slerp give, to the bit: the level runs' golden hashes rest on it. The
// times step forward, wrap back, jump ahead, leave the keyed range and land on a step; the keys
// turn the long way round (the arc takes the short one) and repeat (too close for a slerp).
TEST(ClipSampling, ACarriedCursorSamplesExactlyWhatAFreshSearchDoes) {
    const std::vector<QuatKey> rot = {
        {0, Transform::fromEuler({0, 0, 0})},    {0.5, Transform::fromEuler({20, 0, 0})},
        {1, Transform::fromEuler({20, 170, 0})}, {1.5, Transform::fromEuler({-10, 320, 5})},
        {2, Transform::fromEuler({-10, 320, 5})}, {2, Transform::fromEuler({0, 90, 0})},
        {3, Transform::fromEuler({0, 90, 0})}};
    std::vector<Vec3Key> pos;
    for (const QuatKey& k : rot) pos.push_back({k.time, glm::eulerAngles(k.value)});
    std::vector<double> times;
    for (double t = 0; t < 3.2; t += 1.0 / 60) times.push_back(t);
    for (double t : {0.1, 2.9, -0.5, 1.25, 2.0, 1.999, 2.0, 0.75, 0.76, 5.0, 0.0}) times.push_back(t);
    KeyCursor rc, pc;
    for (double t : times) {
        SCOPED_TRACE(t);
        const glm::quat q = sampleKeys(rot, t, rc);
        const glm::quat fresh = sampleKeys(rot, t);
        EXPECT_EQ(q, fresh);
        EXPECT_EQ(sampleKeys(pos, t, pc), sampleKeys(pos, t));
        // glm's own slerp between the keys around t (by search, as the sampler did before cursors).
        auto after = std::upper_bound(rot.begin(), rot.end(), t, [](double v, const QuatKey& k) { return v < k.time; });
        if (after == rot.begin() || after == rot.end()) continue;
        const float f = float((t - (after - 1)->time) / (after->time - (after - 1)->time));
        EXPECT_EQ(q, glm::normalize(glm::slerp((after - 1)->value, after->value, f)));
    }
}

struct WindowCase {
    const char* name;
    double from, to;
    bool fromStart;
    std::vector<size_t> expected;
};

TEST(ClipEvents, LoopingWindowsCountEachPassOnce) {
    AnimationClip clip;
    clip.name = "Loop";
    clip.length = 1.0;
    clip.loop = true;
    clip.events = {{0.0, "start"}, {0.5, "middle"}, {1.0, "end"}};
    const WindowCase cases[] = {
        {"state start includes time 0", 0.0, 0.25, true, {0}},
        {"later windows exclude their start", 0.0, 0.25, false, {}},
        {"the middle", 0.25, 0.5, false, {1}},
        {"the loop's end and the next start coincide", 0.75, 1.25, false, {0, 2}},
        {"a jump over two loops, in time order", 0.25, 2.75, false, {1, 0, 2, 1, 0, 2, 1}},
        {"nothing passed", 0.6, 0.9, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eventsPassed(clip, c.from, c.to, c.fromStart), c.expected);
    }
}

TEST(ClipEvents, AnyCuttingIntoFramesFiresEveryPassExactlyOnce) {
    AnimationClip clip;
    clip.length = 0.3;
    clip.loop = true;
    clip.events = {{0.1, "a"}, {0.3, "b"}};
    // Up to 14.95 s: "a" at 0.1 + 0.3k passes 50 times, "b" at 0.3 + 0.3k 49 times.
    const double end = 14.95;
    for (double dt : {1.0 / 60.0, 0.07, 0.29, 0.3, 0.31, 0.95, end}) {
        SCOPED_TRACE(dt);
        size_t fired = 0;
        double time = 0.0;
        for (bool first = true; time < end; first = false) {
            double next = std::min(time + dt, end);
            fired += eventsPassed(clip, time, next, first).size();
            time = next;
        }
        EXPECT_EQ(fired, 99u);
    }
}

TEST(ClipEvents, NonLoopingEventsFireOnceAndAJumpIsCapped) {
    AnimationClip once;
    once.length = 2.0;
    once.events = {{0.0, "zero"}, {2.0, "end"}};
    EXPECT_EQ(eventsPassed(once, 0.0, 2.0, true), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(eventsPassed(once, 2.0, 2.0, false).empty());  // held at the end: nothing more

    AnimationClip fast;
    fast.length = 0.001;
    fast.loop = true;
    fast.events = {{0.0005, "tick"}};
    EXPECT_EQ(eventsPassed(fast, 0.0, 1000.0, false).size(), size_t(kMaxEventPasses));
}

struct BadClip {
    const char* name;
    std::function<void(AnimationClip&)> spoil;
    const char* fragment;
};

TEST(ClipValidation, RejectsWhatCannotBePlayedAndSaysWhy) {
    const BadClip cases[] = {
        {"negative length", [](AnimationClip& c) { c.length = -1; }, "length"},
        {"NaN length", [](AnimationClip& c) { c.length = std::nan(""); }, "length"},
        {"loop of length 0", [](AnimationClip& c) { c.length = 0, c.loop = true; },
         "looping clip needs a length"},
        {"key after the end",
         [](AnimationClip& c) {
             c.tracks[0].position.push_back({3, {}});
         },
         "outside"},
        {"key out of order",
         [](AnimationClip& c) {
             c.tracks[0].scale = {{1, {}}, {0.5, {}}};
         },
         "time order"},
        {"NaN key time",
         [](AnimationClip& c) {
             c.tracks[0].rotation = {{std::nan(""), {}}};
         },
         "rotation key"},
        {"unnamed event",
         [](AnimationClip& c) {
             c.events.push_back({1, ""});
         },
         "no name"},
        {"event after the end",
         [](AnimationClip& c) {
             c.events.push_back({2.5, "late"});
         },
         "outside the clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationClip clip;
        clip.name = "Door";
        clip.length = 2.0;
        clip.tracks.push_back({});
        clip.tracks[0].position = {{0, {}}, {2, {1, 0, 0}}};
        EXPECT_EQ(validateClip(clip), "");
        c.spoil(clip);
        std::string err = validateClip(clip);
        EXPECT_NE(err.find("clip 'Door'"), std::string::npos) << err;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    }
}

TEST(ClipBuilding, DefaultsSortingAndPerTrackFlags) {
    ClipRef clip = ClipBuilder("Lift")
                       .position("", {{2, {0, 2, 0}}, {0, {0, 0, 0}}})
                       .relative()
                       .easeInOut()
                       .rotation("Door/Hinge", {{0, {0, 0, 0}}, {1, {0, 90, 0}}})
                       .relativeToRest()
                       .event(3, "onTop")
                       .build();
    EXPECT_EQ(clip->name, "Lift");
    EXPECT_DOUBLE_EQ(clip->length, 3.0);  // the latest key or event
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 2u);
    const AnimationTrack& lift = clip->tracks[0];
    EXPECT_EQ(lift.base, TrackBase::StateEntry);
    ASSERT_EQ(lift.position.size(), 2u);
    EXPECT_EQ(lift.position[0].time, 0.0);  // sorted
    EXPECT_EQ(lift.position[0].ease, Ease::InOut);
    const AnimationTrack& hinge = clip->tracks[1];
    EXPECT_EQ(hinge.path, "Door/Hinge");
    EXPECT_EQ(hinge.base, TrackBase::Rest);
    EXPECT_EQ(hinge.rotation[0].ease, Ease::Linear);  // easing applied to the lift's channel only
    EXPECT_NEAR(degreesBetween(hinge.rotation[1].value, Transform::fromEuler({0, 90, 0})), 0.0f, 0.01f);
    EXPECT_EQ(validateClip(*clip), "");

    // An explicit length wins; the same path twice writes one track.
    ClipRef looped =
        ClipBuilder("Spin").length(5).loop().position("A", {{0, {}}}).scale("A", {{1, {2, 2, 2}}}).build();
    EXPECT_DOUBLE_EQ(looped->length, 5.0);
    EXPECT_TRUE(looped->loop);
    EXPECT_EQ(looped->tracks.size(), 1u);
}

}  // namespace
}  // namespace platform::testing
