// Timed sequences: each wait kind under time scales 1, 0.001 and 0; ownership and cancellation.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Checks coroutines that run as sequences owned by a behaviour: how long each kind of wait lasts,
// and what stops a sequence for good. Small routines write marks to the journal; a test starts
// one, steps frames, then reads the marks or the state of the returned reference. Starting a
// sequence runs it at once up to its first real wait, so a mark placed before the wait appears
// without any step, while a mark after it shows when the sequence resumed.
Routine waitOnce(Journal& j, Wait w) {
    j.add("begin");
    detail::WaitAwaiter awaiter{std::move(w)};  // a named awaiter: see the note in routine.h
    co_await awaiter;
    j.add("end");
}

// One row of the table below. Game waits stretch as the scale shrinks: at 0.001 a frame adds
// 1/64000 s, so 0.005 s takes 0.005 * 64000 = 320 frames. Real waits of 0.5 s take 32 frames at
// any scale.
struct WaitCase {
    const char* name;
    Wait::Kind kind;
    double seconds;
    double scale;
    int framesUntilDone;  // frames of 1/64 s after the start frame; -1: never within 600 frames
    int slack = 0;        // frames of rounding allowed where the scaled step is not exact in binary
};

class WaitKinds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitKinds, ResumeAfterTheExpectedNumberOfFrames) {
    const WaitCase& c = GetParam();
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->recordTicks = false;
    t.engine.setTimeScale(c.scale);
    const double dt = 1.0 / 64.0;  // exact in binary, so sums of frame times are exact too
    t.step(1, dt);  // the scale is in effect from this frame
    Wait w{c.kind, c.seconds, {}, {}};
    p->startSequence(waitOnce(t.journal, w));
    ASSERT_TRUE(t.journal.has("begin"));
    int frames = 0;
    // The cap ends the loop for a wait that never finishes; the longest finite row needs at most
    // 321 frames, well below it.
    while (!t.journal.has("end") && frames < 600) {
        t.step(1, dt);
        ++frames;
    }
    // Using -1 for unfinished lets the same two bounds serve every row: the frozen row accepts
    // exactly -1, and any other row fails its lower bound if the wait never ends.
    int done = t.journal.has("end") ? frames : -1;
    EXPECT_GE(done, c.framesUntilDone);
    EXPECT_LE(done, c.framesUntilDone + c.slack);
}

// 0.5 s at 64 frames/s is 32 frames of game time; real time ignores the scale.
INSTANTIATE_TEST_SUITE_P(
    All, WaitKinds,
    ::testing::Values(WaitCase{"frame", Wait::Kind::Frame, 0, 1, 1}, WaitCase{"frame_paused", Wait::Kind::Frame, 0, 0, 1},
                      WaitCase{"game", Wait::Kind::GameSeconds, 0.5, 1, 32},
                      WaitCase{"game_zero", Wait::Kind::GameSeconds, 0, 1, 1},
                      WaitCase{"game_crawl", Wait::Kind::GameSeconds, 0.005, 0.001, 320, 1},
                      WaitCase{"game_frozen", Wait::Kind::GameSeconds, 0.5, 0, -1},
                      WaitCase{"real", Wait::Kind::RealSeconds, 0.5, 1, 32},
                      WaitCase{"real_crawl", Wait::Kind::RealSeconds, 0.5, 0.001, 32},
                      WaitCase{"real_frozen", Wait::Kind::RealSeconds, 0.5, 0, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// The condition is taken by value, so it lives in the coroutine's own frame; the journal is only
// referenced and must outlive the routine.
Routine waitThenMark(Journal& j, std::function<bool()> cond) {
    co_await waitUntil(std::move(cond));
    j.add("passed");
}

TEST(Sequences, AnAlreadyTrueConditionContinuesInsideTheStartCall) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    // No step follows, so the mark can only have been written inside this call.
    p->startSequence(waitThenMark(t.journal, [] { return true; }));
    EXPECT_TRUE(t.journal.has("passed"));
}

TEST(Sequences, AConditionIsRetestedOncePerFrame) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->recordTicks = false;
    int tests = 0;
    bool open = false;
    // Capturing by reference lets the test count the calls and open the gate while the sequence is
    // waiting.
    p->startSequence(waitThenMark(t.journal, [&] {
        ++tests;
        return open;
    }));
    t.step(3);
    EXPECT_EQ(tests, 4);  // at the wait, then once in each frame
    open = true;
    t.step(1);
    EXPECT_TRUE(t.journal.has("passed"));
}

TEST(Sequences, WaitFrameRegisteredBeforeTheResumePassStillWaitsAFrame) {
    TestEngine t;
    t.start("s", [&](Engine&) {
        t.probe("P").atTick = [&](Probe& self) {
            // Frame 2 is the last of the two steps below. If the wait counted as over in the frame
            // that began it, the end mark would already be there after them.
            if (Time::frameCount() == 2) self.startSequence(waitOnce(t.journal, Wait{Wait::Kind::Frame, 0, {}, {}}));
        };
    });
    t.step(2);
    EXPECT_TRUE(t.journal.has("begin"));
    EXPECT_FALSE(t.journal.has("end"));
    t.step(1);
    EXPECT_TRUE(t.journal.has("end"));
}

TEST(Sequences, EndOfFrameFromAStartHookResumesInTheFirstFrame) {
    TestEngine t;
    t.start("s", [&](Engine&) {
        t.probe("P").atStart = [&](Probe& self) {
            self.startSequence(waitOnce(t.journal, Wait{Wait::Kind::EndOfFrame, 0, {}, {}}));
        };
    });
    t.step(1);
    int end = t.journal.indexOf("end"), late = t.journal.indexOf("P.late");
    // Stops here if the mark is missing, since the order check below would then mean nothing.
    ASSERT_GE(end, 0);
    EXPECT_GT(end, late);  // after the late ticks (and rendering) of frame 1
}

// Never returns, so it ends only by being cancelled. It stores just the tag's pointer, so the text
// must outlive the routine; the tests pass literals.
Routine tickForever(Journal& j, const char* tag) {
    for (;;) {
        co_await waitFrame();
        j.add(tag);
    }
}

TEST(Sequences, DeactivationStopsForGoodButDisablingDoesNot) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->recordTicks = false;
    SequenceRef ref = p->startSequence(tickForever(t.journal, "beat"));
    t.step(2);
    p->setEnabled(false);
    // Cleared after the switch, so that whatever disabling logs cannot upset the exact comparison
    // below.
    t.journal.lines.clear();
    t.step(2);
    EXPECT_EQ(t.journal.lines, (std::vector<std::string>{"beat", "beat"}));  // disabling keeps it running
    p->setEnabled(true);
    // The behaviour is enabled again first, so the cancellation can only come from the object. It
    // takes effect inside this call, as the state is read without a step.
    p->gameObject().setActive(false);
    EXPECT_EQ(ref.state(), SequenceState::Cancelled);
    p->gameObject().setActive(true);
    t.journal.lines.clear();
    t.step(3);
    EXPECT_FALSE(t.journal.has("beat"));  // reactivation does not resume it
}

TEST(Sequences, StartingOnAnInactiveObjectIsRefused) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->gameObject().setActive(false);
    // A sequence that was accepted would write its first mark during this call, so the missing
    // mark shows that the body never ran.
    SequenceRef ref = p->startSequence(waitOnce(t.journal, Wait{Wait::Kind::Frame, 0, {}, {}}));
    EXPECT_FALSE(ref.valid());
    EXPECT_FALSE(t.journal.has("begin"));
    EXPECT_TRUE(t.log.contains("cannot start a sequence"));
}

TEST(Sequences, BelongToTheBehaviourTheyWereStartedOnNotTheCaller) {
    TestEngine t;
    Probe *caller = nullptr, *target = nullptr;
    t.start("s", [&](Engine&) {
        caller = &t.probe("Caller");
        target = &t.probe("Target");
    });
    caller->recordTicks = target->recordTicks = false;
    SequenceRef ref = target->startSequence(tickForever(t.journal, "beat"));  // started by "caller" code
    t.engine.destroy(caller->gameObject());
    t.step(2);
    EXPECT_TRUE(ref.running());
    // Destroying the owner cancels the sequence immediately, before any further step, whereas
    // destroying the other object left it running.
    t.engine.destroy(target->gameObject());
    EXPECT_EQ(ref.state(), SequenceState::Cancelled);
}

Routine deactivateSelf(Journal& j, GameObject& o) {
    co_await waitFrame();
    // This cancels the sequence from within its own running code, which must still reach the next
    // wait before its frame can be released.
    o.setActive(false);
    j.add("after deactivation");  // still runs: the segment finishes, then it is freed
    co_await waitFrame();
    j.add("never");
}

TEST(Sequences, ASequenceThatSwitchesOffItsOwnObjectEndsCleanly) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    SequenceRef ref = p->startSequence(deactivateSelf(t.journal, p->gameObject()));
    // The first step passes the first wait; the other two give a wrongly kept sequence the chance
    // to resume.
    t.step(3);
    EXPECT_TRUE(t.journal.has("after deactivation"));
    EXPECT_FALSE(t.journal.has("never"));
    EXPECT_EQ(ref.state(), SequenceState::Cancelled);
}

TEST(Sequences, AsyncWaitResumesAfterCompletion) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    AsyncOp op = AsyncOp::create();
    p->startSequence(waitOnce(t.journal, Wait{Wait::Kind::Async, 0, {}, op}));
    t.step(3);
    EXPECT_FALSE(t.journal.has("end"));
    // The wait was given a copy of op, so this works only because copies share one completion
    // state.
    op.complete();
    t.step(1);
    EXPECT_TRUE(t.journal.has("end"));
}

TEST(Sequences, TwoStartsOfOneRoutineRunSideBySide) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->recordTicks = false;
    p->startSequence(waitOnce(t.journal, Wait{Wait::Kind::GameSeconds, 0.1, {}, {}}));
    p->startSequence(waitOnce(t.journal, Wait{Wait::Kind::GameSeconds, 0.1, {}, {}}));
    t.simulate(0.2);
    // Exactly two end marks: a second start that replaced the first would leave one.
    EXPECT_EQ(std::count(t.journal.lines.begin(), t.journal.lines.end(), "end"), 2);
}

}  // namespace
}  // namespace platform::testing
