// Hook order at scene build, for copies made in each phase of a frame, and for activation.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

// Builds small scenes of probes that write each hook call to a journal, steps the engine frame by
// frame and compares the lines, so an expected list is an exact hook order. The plain tests cover
// scene build, activation, enabling and class priority. The parameterised one copies a template
// during one phase of a frame and checks in which frame the copy starts and ticks. Journals are
// often cleared before a step, so that a list covers only what happens after that point.
TEST(Lifecycle, SceneBuildCreatesAndEnablesEverythingBeforeAnyStart) {
    TestEngine t;
    t.start("s", [&](Engine&) {
        Probe& a = t.probe("A");
        t.probe("B", &a.gameObject());
        t.probe("C");
    });
    EXPECT_EQ(t.journal.lines, (Lines{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
    t.journal.lines.clear();
    // A frame of 0.02 seconds holds one fixed step here, so each probe writes one fixed line
    // between its start and its tick.
    t.step(1, 0.02);
    EXPECT_EQ(t.journal.lines, (Lines{"A.start", "B.start", "C.start", "A.fixed", "B.fixed", "C.fixed", "A.tick",
                                      "B.tick", "C.tick", "A.late", "B.late", "C.late"}));
}

TEST(Lifecycle, CreationHookSeesObjectsBuiltLaterInTheScene) {
    TestEngine t;
    bool sawLater = false;
    t.start("s", [&](Engine& e) {
        // The hook is set after the probe has been made and still runs, because creation hooks
        // wait until the whole build function has returned. That is also why it can find an object
        // built after it.
        t.probe("First").atCreate = [&](Probe&) { sawLater = e.findPath("Later") != nullptr; };
        t.probe("Later");
    });
    EXPECT_TRUE(sawLater);
}

TEST(Lifecycle, InactiveObjectsGetCreationOnlyWhenFirstSwitchedOn) {
    TestEngine t(1.0);  // no fixed steps: only the frame hooks matter here
    Probe* panel = nullptr;
    t.start("s", [&](Engine&) {
        panel = &t.probe("Panel");
        t.probe("Button", &panel->gameObject());
        // Switching the parent off during the build holds back the hooks of the child too, so
        // neither writes a line.
        panel->gameObject().setActive(false);
    });
    t.step(2);
    EXPECT_TRUE(t.journal.lines.empty());
    panel->gameObject().setActive(true);
    // Creation and enabling run inside setActive, parent first, with no step needed.
    EXPECT_EQ(t.journal.lines, (Lines{"Panel.create", "Panel.enable", "Button.create", "Button.enable"}));
    t.journal.lines.clear();
    panel->gameObject().setActive(false);
    EXPECT_EQ(t.journal.lines, (Lines{"Button.disable", "Panel.disable"}));  // post-order
    t.journal.lines.clear();
    panel->gameObject().setActive(true);  // again: enable only, never a second create or start
    t.step(1);
    // The start lines appear only now because the first activation was undone before any step ran.
    // A start is owed until a frame reaches it.
    EXPECT_EQ(t.journal.lines, (Lines{"Panel.enable", "Button.enable", "Panel.start", "Button.start", "Panel.tick",
                                      "Button.tick", "Panel.late", "Button.late"}));
    t.journal.lines.clear();
    panel->gameObject().setActive(false);
    // Off and on again after the start has run: only disable and enable may repeat.
    panel->gameObject().setActive(true);
    t.step(1);
    EXPECT_FALSE(t.journal.has("Panel.start"));
    EXPECT_FALSE(t.journal.has("Panel.create"));
}

TEST(Lifecycle, DisabledBehaviourIsCreatedButNotStartedUntilEnabled) {
    TestEngine t(1.0);  // no fixed steps: only the frame hooks matter here
    Probe* p = nullptr;
    t.start("s", [&](Engine&) {
        p = &t.probe("P");
        // Only the behaviour is off, not its object, so creation still runs while enable and start
        // wait. An inactive object would not even get its creation hook.
        p->setEnabled(false);
    });
    EXPECT_EQ(t.journal.lines, (Lines{"P.create"}));
    t.step(2);
    EXPECT_EQ(t.journal.lines, (Lines{"P.create"}));
    p->setEnabled(true);
    t.step(1);
    EXPECT_EQ(t.journal.lines, (Lines{"P.create", "P.enable", "P.start", "P.tick", "P.late"}));
}

TEST(Lifecycle, ReenablingMovesABehaviourToTheEndOfTheTickOrder) {
    TestEngine t(1.0);  // no fixed steps: only the frame hooks matter here
    Probe *a = nullptr, *b = nullptr;
    t.start("s", [&](Engine&) {
        a = &t.probe("A");
        b = &t.probe("B");
    });
    t.step(1);
    a->setEnabled(false);
    a->setEnabled(true);
    t.journal.lines.clear();
    t.step(1);
    // A was enabled first, but switching it off and on puts it behind B, in the late pass as well
    // as in the tick.
    EXPECT_EQ(t.journal.lines, (Lines{"B.tick", "A.tick", "B.late", "A.late"}));
}

TEST(Lifecycle, StartWaitsWhileTheBehaviourIsNotLive) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    // P was created and enabled by the build but has not started. Going inactive before the first
    // step must keep its start pending, not drop it.
    p->gameObject().setActive(false);
    t.step(2);
    EXPECT_FALSE(t.journal.has("P.start"));
    p->gameObject().setActive(true);
    t.step(1);
    EXPECT_TRUE(t.journal.has("P.start"));
}

// --- copies made during each phase -----------------------------------------------------------

enum class Phase { StartHook, FixedTick, ControlCallback, FrameTick, Sequence, Scheduled, LateTick, Gui, EndOfFrame };

// One row of the table: the phase in which the copy is made and where its hooks must land. The
// name labels failures and, with its spaces replaced, the test instance.
struct CopyCase {
    Phase phase;
    const char* name;
    // Where the copy's start lands, relative to the markers of the spawn frame (or "next").
    const char* startAfter;   // marker that precedes X.start ("" = the frame's beginning)
    // True when X.start must come after the frame3 marker, false when it belongs to the frame of
    // the copy.
    bool startsNextFrame;
    // False means the copy came too late for this frame's tick pass, so its first tick falls in
    // frame 3.
    bool tickSameFrame;
    bool lateSameFrame;
};

// The wait comes before the marker, so nothing is written at the moment the sequence is started.
Routine markResumes(Journal& j) {
    for (;;) {
        co_await waitFrame();
        j.add("M.resume");
    }
}
Routine markEndOfFrame(Journal& j) {
    for (;;) {
        co_await waitEndOfFrame();
        j.add("M.eof");
    }
}
// Takes the function by value because a coroutine keeps its own copy of such parameters across the
// wait. A reference to the caller's temporary would be dangling when the sequence resumes.
Routine spawnAfterAFrame(std::function<void()> spawn) {
    co_await waitFrame();
    spawn();
}
Routine spawnAtEndOfFrame(std::function<void()> spawn) {
    co_await waitEndOfFrame();
    spawn();
}

class CopyDuringPhase : public ::testing::TestWithParam<CopyCase> {};

// Frame 1 lets the markers start, frame 2 makes the copy in the chosen phase, and frame 3 shows
// what was put off. The frame2 and frame3 lines split the journal, so every check compares
// positions in it.
TEST_P(CopyDuringPhase, HooksOfTheCopyRunWhereTheFrameOrderSays) {
    const CopyCase& c = GetParam();
    TestEngine t;
    ObjectTemplate tmpl("X", [&](GameObject& root) { root.addComponent<Probe>(t.journal, "X"); });
    Probe* spawner = nullptr;
    bool armed = false;
    // The tick, late and gui hooks fire again in frame 3; without this flag they would make a
    // second copy.
    bool spawned = false;
    auto spawn = [&] {
        if (spawned) return;
        spawned = true;
        t.journal.add("spawn");
        t.engine.instantiate(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    };
    t.start("s", [&](Engine&) {
        Probe& m = t.probe("M");
        m.atStart = [&](Probe& self) {
            self.startSequence(markResumes(t.journal));
            self.startSequence(markEndOfFrame(t.journal));
        };
        // S is made after M, so M's line for a phase is already written when S makes the copy in
        // that phase. Its own ticks are not recorded, to keep them out of the comparison.
        spawner = &t.probe("S");
        spawner->recordTicks = false;
    });
    t.step(1, 0.02);  // frame 1: everything started
    switch (c.phase) {
        case Phase::StartHook: {
            ObjectTemplate starter("Y", [&](GameObject& root) {
                // Y is created between the frames, but its start waits for frame 2. X is therefore
                // copied in the middle of the start point and must still start and tick in that
                // frame.
                root.addComponent<Probe>(t.journal, "Y").atStart = [&](Probe&) { spawn(); };
            });
            t.engine.instantiate(starter, {}, glm::quat(1, 0, 0, 0));
            break;
        }
        case Phase::FixedTick: spawner->atFixed = [&](Probe&) { if (armed) spawn(); }; break;
        case Phase::ControlCallback: t.engine.postControlCallback(spawn); break;
        case Phase::FrameTick: spawner->atTick = [&](Probe&) { if (armed) spawn(); }; break;
        case Phase::Sequence: spawner->startSequence(spawnAfterAFrame(spawn)); break;
        case Phase::Scheduled: spawner->schedule("spawn", 0.0, spawn); break;
        case Phase::LateTick: spawner->atLate = [&](Probe&) { if (armed) spawn(); }; break;
        case Phase::Gui: spawner->atGui = [&](Probe&) { if (armed) spawn(); }; break;
        case Phase::EndOfFrame: break;
    }
    armed = true;
    t.journal.lines.clear();
    t.journal.add("frame2");
    // Started between the frames, so its wait ends at the close of frame 2 and the start of the
    // copy falls in frame 3.
    if (c.phase == Phase::EndOfFrame) spawner->startSequence(spawnAtEndOfFrame(spawn));
    t.step(1, 0.02);
    t.journal.add("frame3");
    t.step(1, 0.02);
    const Journal& j = t.journal;
    SCOPED_TRACE(c.name);
    int spawnAt = j.indexOf("spawn"), frame3 = j.indexOf("frame3"), start = j.indexOf("X.start");
    // A negative position means the line is absent. The check has to stop the test, as the next
    // lines use the position as an index.
    ASSERT_GE(spawnAt, 0);
    // Creation and enabling happen inside the copy call.
    EXPECT_EQ(j.lines[size_t(spawnAt) + 1], "X.create");
    EXPECT_EQ(j.lines[size_t(spawnAt) + 2], "X.enable");
    ASSERT_GE(start, 0);
    EXPECT_EQ(start > frame3, c.startsNextFrame);
    if (*c.startAfter) {
        // The start lands after the named marker of its frame and before the next phase's marker.
        int from = c.startsNextFrame ? frame3 : j.indexOf("frame2");
        int marker = -1;
        // Searches from the marker of the right frame, since M writes the same lines in every
        // frame.
        for (int i = from; i < int(j.lines.size()); ++i)
            if (j.lines[size_t(i)] == c.startAfter) {
                marker = i;
                break;
            }
        EXPECT_GT(start, marker) << "start should follow " << c.startAfter;
    }
    auto inFrame2 = [&](const std::string& s) {
        int i = j.indexOf(s);
        return i >= 0 && i < frame3;
    };
    EXPECT_EQ(inFrame2("X.tick"), c.tickSameFrame);
    EXPECT_EQ(inFrame2("X.late"), c.lateSameFrame);
    // Whatever was missed in frame 2 must have been made up by the end of frame 3.
    EXPECT_TRUE(j.has("X.tick"));
    EXPECT_TRUE(j.has("X.fixed"));
}

// To read a row, take the frame tick: X starts after M.tick in the same frame, misses that frame's
// tick pass, but still gets its late tick. Copies made in the late tick or afterwards do not start
// until frame 3, so both same-frame flags are false.
INSTANTIATE_TEST_SUITE_P(
    Phases, CopyDuringPhase,
    ::testing::Values(CopyCase{Phase::StartHook, "start hook", "", false, true, true},
                      CopyCase{Phase::FixedTick, "fixed tick", "M.fixed", false, true, true},
                      CopyCase{Phase::ControlCallback, "control callback", "M.tick", false, false, true},
                      CopyCase{Phase::FrameTick, "frame tick", "M.tick", false, false, true},
                      CopyCase{Phase::Sequence, "resumed sequence", "M.resume", false, false, true},
                      CopyCase{Phase::Scheduled, "scheduled call", "M.resume", false, false, true},
                      CopyCase{Phase::LateTick, "late tick", "", true, false, false},
                      CopyCase{Phase::Gui, "gui pass", "", true, false, false},
                      CopyCase{Phase::EndOfFrame, "end of frame", "", true, false, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "start hook" becomes
        // "start_hook".
        std::string n = info.param.name;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(StartDrain, ActivatedChildAndCopyStartInTheSameStartPointBeforeAnyTick) {
    TestEngine t;
    ObjectTemplate car("Car", [&](GameObject& root) {
        root.setTag("Player");
        root.addComponent<Probe>(t.journal, "Car");
    });
    GameObject* foundByProp = nullptr;
    t.start("s", [&](Engine& e) {
        Probe& controller = t.probe("Controller");
        Probe& level = t.probe("Level");
        Probe& prop = t.probe("Prop", &level.gameObject());
        prop.atStart = [&](Probe&) { foundByProp = e.findWithTag("Player"); };
        level.gameObject().setActive(false);
        // While the controller starts, an inactive branch is switched on and a car is copied. Both
        // add starts to the start point already running, and these must finish before the first
        // tick.
        controller.atStart = [&](Probe&) {
            level.gameObject().setActive(true);
            e.instantiate(car, {1, 0, 0}, glm::quat(1, 0, 0, 0));
        };
    });
    t.journal.lines.clear();
    t.step(1);
    EXPECT_EQ(t.journal.since(0),
              (Lines{"Controller.start", "Level.create", "Level.enable", "Prop.create", "Prop.enable", "Car.create",
                     "Car.enable", "Level.start", "Prop.start", "Car.start", "Controller.tick", "Level.tick",
                     "Prop.tick", "Car.tick", "Controller.late", "Level.late", "Prop.late", "Car.late"}));
    // Prop starts before Car does and still finds it, because the object and its tag exist from
    // the moment of the copy.
    ASSERT_NE(foundByProp, nullptr);
    EXPECT_EQ(foundByProp->name(), "Car");
}

TEST(Lifecycle, ClassPriorityOrdersTicksAheadOfEnableOrder) {
    // A class of its own is needed because priority is set per class; the hooks are those of
    // Probe.
    struct Late : Probe {
        using Probe::Probe;
    };
    ClassRegistry::global().define<Late>("LifecycleLateProbe", [](ClassDef<Late>& c) { c.priority(10); });
    TestEngine t;
    t.start("s", [&](Engine& e) {
        // L is built first, so enable order alone would put it ahead of P. Its priority of 10
        // moves it behind in every pass.
        e.createObject("L").addComponent<Late>(t.journal, "L");
        t.probe("P");
    });
    t.step(1);
    // Skips the first four lines, the create and enable of both probes.
    EXPECT_EQ(t.journal.since(4), (Lines{"P.start", "L.start", "P.tick", "L.tick", "P.late", "L.late"}));
}

}  // namespace
}  // namespace platform::testing
