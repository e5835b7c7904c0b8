// Hand-over from worker threads and control callbacks: both run on the main thread between the
// fixed steps and the frame ticks, queue first, in posting order.

#include <gtest/gtest.h>

#include <thread>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Checks how work from outside the frame reaches the main thread, and how operations and objects
// are found by name, tag or type. Posted functions and control callbacks are queued and run inside
// a later step, so the tests post, step and then read what was recorded.
TEST(MainThread, WorkerPostsRunInOrderBeforeTicksAndLatePostsWaitAFrame) {
    TestEngine t(1.0);
    t.start("s", [&](Engine&) { t.probe("P"); });
    t.step(1);
    t.journal.lines.clear();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) t.engine.mainThread().post([&, i] { t.journal.add("post" + std::to_string(i)); });
    });
    // Joining first puts all three posts in the queue before the step, which makes the exact order
    // below certain.
    worker.join();
    t.engine.postControlCallback([&] {
        t.journal.add("click");
        // By the time the callback runs, this frame's queue has been drained, so the post waits
        // for the next frame and runs ahead of its ticks.
        t.engine.mainThread().post([&] { t.journal.add("posted during the frame"); });
    });
    t.step(1);
    EXPECT_EQ(t.journal.lines, (std::vector<std::string>{"post0", "post1", "post2", "click", "P.tick", "P.late"}));
    t.journal.lines.clear();
    t.step(1);
    EXPECT_EQ(t.journal.lines.front(), "posted during the frame");
}

TEST(MainThread, PostsFromManyWorkersDuringFramesAllRunOnTheMainThreadInEachWorkersOrder) {
    constexpr int kWorkers = 4, kPosts = 200;
    TestEngine t;
    t.start("s", [](Engine&) {});
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kWorkers);  // touched only by the posted functions
    bool offMain = false;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPosts; ++i)
                t.engine.mainThread().post([&, w, i] {
                    offMain = offMain || std::this_thread::get_id() != main;
                    seen[size_t(w)].push_back(i);
                });
        });
    // Frames drain while the workers are still posting.
    for (int frame = 0; frame < 20; ++frame) t.step(1);
    for (auto& w : workers) w.join();
    // Posts made after the loop's last frame are still queued; without this step the size checks
    // could fall short.
    t.step(1);
    EXPECT_FALSE(offMain);
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[size_t(w)].size(), size_t(kPosts)) << w;
        // Order is fixed only within one worker; the posts of different workers may interleave
        // freely.
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[size_t(w)][size_t(i)], i);
    }
}

#ifndef NDEBUG
TEST(MainThreadDeathTest, AWorkerThatReadsTheCurrentEngineStopsADebugBuild) {
    // This style runs the test binary afresh for the dying child instead of only forking, which
    // suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEngine t;
    EXPECT_DEATH(std::thread([] { Engine::currentOrNull(); }).join(), "main thread");
}
#endif

TEST(MainThread, AppPauseReachesLiveBehavioursThroughTheQueue) {
    struct Pausable : Probe {
        using Probe::Probe;
        void onAppPause(bool paused) override { journal.add(paused ? "paused" : "resumed"); }
    };
    ClassRegistry::global().define<Pausable>("Pausable");
    TestEngine t(1.0);
    t.start("s", [&](Engine& e) { e.createObject("P").addComponent<Pausable>(t.journal, "P").recordTicks = false; });
    t.step(1);
    t.engine.postAppPause(true);
    // Posting only queues the change; the hook must not run before the next step.
    EXPECT_FALSE(t.journal.has("paused"));
    t.step(1);
    EXPECT_TRUE(t.journal.has("paused"));
}

TEST(OpCalls, WiredCallsReachTheOperationAndTolerateAGoneTarget) {
    struct Panel : Behaviour {
        std::string shown;
        void activePanel(std::string name) { shown = name; }
    };
    ClassRegistry::global().define<Panel>("WiredPanel", [](ClassDef<Panel>& c) { c.op("activePanel", &Panel::activePanel); });
    TestEngine t;
    Panel* p = nullptr;
    t.start("s", [&](Engine& e) { p = &e.createObject("Ctl").addComponent<Panel>(); });
    OpCall pause{p, "activePanel", std::string("pausePanel")};
    pause();
    EXPECT_EQ(p->shown, "pausePanel");
    OpCall wrong{p, "missing", {}};
    // An unregistered name logs an error with the registered class name and otherwise does
    // nothing.
    wrong();
    EXPECT_TRUE(t.log.contains("cannot call WiredPanel.missing"));
    // The stored call outlives its target, so it must notice the loss itself; the raw pointer p
    // must not be used after the step.
    t.engine.destroy(p->gameObject());
    t.step(1);
    pause();  // the target is gone: nothing happens
}

TEST(Finds, SeeActiveUnmarkedObjectsPersistentRootsFirst) {
    TestEngine t;
    t.start("s", [&](Engine& e) {
        GameObject& a = e.createObject("SceneCar");
        a.setTag("Player");
        GameObject& hidden = e.createObject("Hidden");
        hidden.setTag("Player");
        hidden.setActive(false);
        GameObject& kept = e.createObject("KeptCar");
        kept.setTag("Player");
        // Created last but kept across loads, so the search finds it ahead of the older SceneCar.
        // Hidden has the tag too but is inactive, which leaves 2 of 3.
        e.keepAcrossLoads(kept);
        a.addComponent<Probe>(t.journal, "a");
    });
    ASSERT_NE(t.engine.findWithTag("Player"), nullptr);
    EXPECT_EQ(t.engine.findWithTag("Player")->name(), "KeptCar");
    EXPECT_EQ(t.engine.findAllWithTag("Player").size(), 2u);
    EXPECT_EQ(t.engine.findObjectOfType<Probe>()->name, "a");
    EXPECT_EQ(t.engine.findWithTag("nothing"), nullptr);
}

}  // namespace
}  // namespace platform::testing
