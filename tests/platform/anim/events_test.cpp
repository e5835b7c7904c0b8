// Animation events: when they fire, who receives them, and animators whose events pull the rug
// from under them.

#include <map>

#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace platform::testing {
namespace {

// Records each event operation, with its object's x at the call, and runs an optional action.
class EventSink : public Behaviour {
  public:
    EventSink(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    Journal& journal;
    std::string name;
    // Keyed by the bare operation name, such as "Ping", without the sink's own name. An operation
    // with no entry here is simply recorded.
    std::map<std::string, std::function<void(EventSink&)>> actions;
    std::vector<float> seenX;

    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    // Takes an argument that the clips below do not supply, so tests can provoke the error line
    // for a receiver that cannot be called.
    void Echo(int) { note("Echo"); }

  private:
    // The journal line and the x value are written before the action runs, and the sink's members
    // are not used after it returns. A call whose action destroys the object or switches it off
    // therefore still shows in the journal.
    void note(const std::string& op) {
        journal.add(name + "." + op);
        seenX.push_back(transform().localPosition().x);
        if (auto it = actions.find(op); it != actions.end()) it->second(*this);
    }
};

// A second class that answers only "Ping".
class PingOnly : public EventSink {
  public:
    using EventSink::EventSink;
};

// Tests build a rig with sinkRig, set actions on the sink it returns, advance time with frames or
// t.step, then compare the journal. A frame is 1/64 s, so 32 frames make half a second, and an
// event at 0.1 s is passed by the seventh frame.
class EventTest : public AnimTest {
  protected:
    EventTest() {
        // gtest builds a new fixture for each test, so these definitions are repeated on the one
        // global registry.
        ClassRegistry::global().define<EventSink>("AnimEventSink", [](ClassDef<EventSink>& d) {
            d.op("Ping", &EventSink::Ping).op("Pong", &EventSink::Pong).op("Echo", &EventSink::Echo);
        });
        // PingOnly inherits Pong and Echo but does not register them, so events can reach it
        // through "Ping" alone.
        ClassRegistry::global().define<PingOnly>(
            "AnimPingOnly", [](ClassDef<PingOnly>& d) { d.op("Ping", &PingOnly::Ping); });
    }
    /// The rig plays `clip` (state "Main") and carries a sink named "Rig".
    EventSink& sinkRig(ClipRef clip, const std::function<void(Animator&)>& more = {}) {
        rig([&](Animator& a) {
            a.addState("Main", std::move(clip));
            sink = &a.gameObject().addComponent<EventSink>(t.journal, "Rig");
            // Runs after the sink is added, so components that `more` puts on the same object come
            // after "Rig" in component order.
            if (more) more(a);
        });
        return *sink;
    }
    std::vector<std::string> lines() const { return t.journal.lines; }
    EventSink* sink = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(EventTest, FireOncePerPassFromTimeZeroAndOnEveryLoop) {
    sinkRig(ClipBuilder("Loop").length(0.5).loop().event(0, "Ping").event(0.25, "Pong").build());
    frames(1);
    EXPECT_EQ(lines(), Lines{"Rig.Ping"});  // time 0 fires as the state starts
    frames(60);                             // to 61/64 s
    // The 0.5 s clip has finished one pass and most of a second: Ping at 0 and 0.5 s, Pong at 0.25
    // and 0.75 s.
    EXPECT_EQ(lines(), (Lines{"Rig.Ping", "Rig.Pong", "Rig.Ping", "Rig.Pong"}));
    animator->play("Main");  // a restart passes time 0 again
    frames(1);
    EXPECT_EQ(lines().back(), "Rig.Ping");
    EXPECT_EQ(lines().size(), 5u);
}

TEST_F(EventTest, AFrameThatJumpsSeveralLoopsFiresEachPassInTimeOrder) {
    // One 0.3 s step covers three passes of 0.1 s. Ping is added first but lies later in the clip,
    // so the expected order comes from event times, not from the order of adding.
    sinkRig(ClipBuilder("Fast").length(0.1).loop().event(0.05, "Ping").event(0.02, "Pong").build());
    t.step(1, 0.3);
    EXPECT_EQ(lines(), (Lines{"Rig.Pong", "Rig.Ping", "Rig.Pong", "Rig.Ping", "Rig.Pong", "Rig.Ping"}));
}

TEST_F(EventTest, ANonLoopingClipFiresItsEndEventOnceWhileHeld) {
    sinkRig(ClipBuilder("Once").length(0.5).event(0.5, "Ping").build());
    // 200 frames are 3.125 s, so the state is held at its end for more than 2.6 s after the event
    // at 0.5 s has fired.
    frames(200);
    EXPECT_EQ(lines(), Lines{"Rig.Ping"});
}

TEST_F(EventTest, AnEventSeesThePoseOfItsOwnFrame) {
    // x = time; the event at 0.5 s is passed by the frame that reaches 0.6 s.
    sinkRig(ClipBuilder("Move").position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}).event(0.5, "Ping").build());
    t.step(2, 0.3);
    ASSERT_EQ(sink->seenX.size(), 1u);
    EXPECT_NEAR(sink->seenX[0], 0.6f, 1e-5f);
}

TEST_F(EventTest, EventsRunBetweenTheFrameAndTheLateTicks) {
    sinkRig(ClipBuilder("Now").length(1).event(0, "Ping").build(), [&](Animator&) { t.probe("Watcher"); });
    frames(1);
    int tick = t.journal.indexOf("Watcher.tick"), ping = t.journal.indexOf("Rig.Ping"),
        late = t.journal.indexOf("Watcher.late");
    // A missing entry has index -1. Once tick is known to be present, a missing ping or late entry
    // fails one of the two comparisons below.
    ASSERT_GE(tick, 0);
    EXPECT_LT(tick, ping);
    EXPECT_LT(ping, late);
}

TEST_F(EventTest, EveryRegisteredReceiverOnTheObjectGetsItAndOthersAreErrors) {
    sinkRig(ClipBuilder("Calls").length(1).event(0.1, "Ping").event(0.2, "Nobody").event(0.3, "Echo").build(),
            [&](Animator& a) {
                a.gameObject().addComponent<PingOnly>(t.journal, "Second");
                a.gameObject().addComponent<Probe>(t.journal, "Unregistered").recordTicks = false;
                a.gameObject().createChild("Child").addComponent<EventSink>(t.journal, "Child");
            });
    frames(32);
    EXPECT_TRUE(t.journal.has("Rig.Ping"));
    EXPECT_TRUE(t.journal.has("Second.Ping"));
    EXPECT_LT(t.journal.indexOf("Rig.Ping"), t.journal.indexOf("Second.Ping"));  // component order
    EXPECT_FALSE(t.journal.has("Child.Ping"));
    // Rig does register Echo, but the event carries no int, so the call is refused and logged.
    // "Nobody" is registered by neither class and gets a different error.
    EXPECT_FALSE(t.journal.has("Rig.Echo"));
    EXPECT_TRUE(logged("animation event 'Nobody' on 'Rig' has no receiver"));
    EXPECT_TRUE(logged("Echo needs an int argument"));
}

TEST_F(EventTest, AnEventThatDestroysItsOwnObjectEndsThatAnimatorsUpdate) {
    EventSink& own = sinkRig(
        ClipBuilder("Doom").length(1).loop().event(0.1, "Ping").event(0.1, "Pong").build(), [&](Animator&) {
            // A second animated object later in the scene keeps going.
            GameObject& other = t.engine.createObject("Other");
            other.addComponent<Animator>().addState(
                "Main", ClipBuilder("Tick").length(0.25).loop().event(0.2, "Ping").build());
            other.addComponent<EventSink>(t.journal, "Other");
        });
    // Comes after Rig on the same object, so it would be the next to receive Ping if Rig's action
    // had not destroyed that object.
    own.gameObject().addComponent<PingOnly>(t.journal, "Second");
    own.actions["Ping"] = [this](EventSink& s) { t.engine.destroy(s.gameObject()); };
    // The raw `animator` pointer cannot tell whether its target still exists; the handle turns
    // false once the animator is destroyed.
    Handle<Animator> handle(animator);
    frames(64);
    EXPECT_EQ(t.journal.indexOf("Second.Ping"), -1);  // nor the next receiver of the same event
    EXPECT_FALSE(t.journal.has("Rig.Pong"));
    EXPECT_EQ(std::count(t.journal.lines.begin(), t.journal.lines.end(), "Rig.Ping"), 1);
    // Other loops every 0.25 s, so within the one second it fires at 0.2, 0.45, 0.7 and 0.95 s.
    EXPECT_EQ(std::count(t.journal.lines.begin(), t.journal.lines.end(), "Other.Ping"), 4);
    EXPECT_FALSE(handle);  // destruction completed
}

TEST_F(EventTest, AnEventThatSwitchesItsObjectOffPausesTheAnimatorUntilItIsBack) {
    EventSink& s = sinkRig(
        ClipBuilder("Blink").length(1).event(0.1, "Ping").event(0.1, "Pong").event(0.5, "Pong").build());
    s.actions["Ping"] = [](EventSink& self) { self.gameObject().setActive(false); };
    frames(32);
    EXPECT_EQ(lines(), Lines{"Rig.Ping"});
    // Ping fires on frame 7, at 7/64 s, and the state time then stands still. Another 32 frames
    // after reactivation reach 39/64 s, past the Pong at 0.5 s. The Pong at 0.1 s is not made up
    // for, which is why a single Pong is expected.
    double pausedAt = animator->stateTime();
    object().setActive(true);
    frames(32);
    EXPECT_EQ(lines(), (Lines{"Rig.Ping", "Rig.Pong"}));  // the rest of the clip goes on
    EXPECT_DOUBLE_EQ(animator->stateTime(), pausedAt + 0.5);
}

TEST_F(EventTest, AnEventThatPlaysAnotherStateDropsTheRestOfTheOldPass) {
    EventSink& s = sinkRig(
        ClipBuilder("First").length(1).event(0.1, "Ping").event(0.1, "Echo").build(),
        [](Animator& a) { a.addState("Second", ClipBuilder("Second").length(1).event(0, "Pong").build()); });
    s.actions["Ping"] = [this](EventSink&) { animator->play("Second"); };
    frames(7);  // to 7/64 s: past 0.1
    EXPECT_EQ(lines(), Lines{"Rig.Ping"});
    EXPECT_EQ(animator->currentState(), "Second");
    // An attempted Echo would have left an error line for its missing int, so a log without one
    // shows that the event was never tried.
    EXPECT_FALSE(logged("Echo"));  // dropped, not attempted
    frames(1);
    EXPECT_EQ(lines(), (Lines{"Rig.Ping", "Rig.Pong"}));  // the new state's time 0, next update
}

TEST_F(EventTest, AnEventThatDisablesAnotherAnimatorStopsItThisFrame) {
    Animator* second = nullptr;
    EventSink& s = sinkRig(ClipBuilder("Boss").length(1).event(0, "Ping").build(), [&](Animator&) {
        GameObject& o = t.engine.createObject("Later");
        second = &o.addComponent<Animator>();
        second->addState("Main", ClipBuilder("Idle").length(1).loop().build());
    });
    s.actions["Ping"] = [&](EventSink&) { second->enabled = false; };
    frames(1);
    // A state is entered on an animator's first update. Had events been held back until all
    // animators were updated, this would read "Main".
    EXPECT_EQ(second->currentState(), "");  // never updated
}

}  // namespace
}  // namespace platform::testing
