// The sandbox video network as the ad controller meets it: its three listener roles, the named
// error kinds, completion states completed and skipped, placements that must be loaded again
// after each show, and listeners that can be withdrawn.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace platform {
namespace {

/// One object in all three roles, as the controller is; every answer becomes a line.
struct Listener : VideoInitListener, VideoLoadListener, VideoShowListener {
    // Holds the answers of all three roles in the order they came, so one comparison checks both
    // their content and their order.
    std::vector<std::string> lines;
    void onInitializationComplete() override { lines.push_back("init"); }
    void onInitializationFailed(VideoInitError e, const std::string&) override {
        lines.push_back(std::string("initfail:") + videoErrorName(e));
    }
    void onUnityAdsAdLoaded(const std::string& p) override { lines.push_back("loaded:" + p); }
    void onUnityAdsFailedToLoad(const std::string& p, VideoLoadError e, const std::string&) override {
        lines.push_back("loadfail:" + p + ":" + videoErrorName(e));
    }
    void onUnityAdsShowFailure(const std::string& p, VideoShowError e, const std::string&) override {
        lines.push_back("showfail:" + p + ":" + videoErrorName(e));
    }
    void onUnityAdsShowStart(const std::string& p) override { lines.push_back("start:" + p); }
    void onUnityAdsShowClick(const std::string& p) override { lines.push_back("click:" + p); }
    void onUnityAdsShowComplete(const std::string& p, VideoShowCompletion c) override {
        lines.push_back("complete:" + p + ":" + videoCompletionName(c));
    }
    // Empty when nothing was heard, so a missing answer fails the comparison instead of reading
    // past the list.
    std::string last() const { return lines.empty() ? "" : lines.back(); }
};

struct VideoWorld : AdsWorld {
    Listener l;
    /// Initialised and with `placement` loaded, the journal and lines cleared.
    void ready(const std::string& placement = "") {
        // Initialisation must have answered before the load is sent, because a load made earlier
        // fails with INITIALIZE_FAILED. Each wait of 0.6 s covers the default latency of 0.5 s.
        video->initialize("1234567", false, &l);
        wait(0.6);
        if (!placement.empty()) video->load(placement, &l), wait(0.6);
        // Clears what the preparation left behind, so a test sees only what its own calls cause.
        journal.clear();
        l.lines.clear();
    }
};

TEST(VideoSandbox, InitialisationAnswersOnceWithItsResult) {
    struct Case {
        const char* name;
        std::string gameId;
        bool ok;
        const char* answer;
    };
    for (const Case& c : {Case{"ok", "1234567", true, "init"},
                          Case{"told to fail", "1234567", false, "initfail:INTERNAL_ERROR"},
                          Case{"no game id", "", true, "initfail:INVALID_ARGUMENT"}}) {
        SCOPED_TRACE(c.name);
        VideoWorld w;
        // Index 1 is the video network. The script is set before `initialize`, which is to answer
        // by it.
        w.script.initOk[1] = c.ok;
        w.video->initialize(c.gameId, false, &w.l);
        // Asks again before the first answer is due; the listener must still hear a single line.
        w.video->initialize(c.gameId, false, &w.l);
        w.wait(1.0);
        EXPECT_EQ(w.l.lines, std::vector<std::string>{c.answer});
        // The network counts as initialised only after the successful answer, not after either
        // failure.
        EXPECT_EQ(w.video->isInitialized(), std::string(c.answer) == "init");
    }
}

TEST(VideoSandbox, LoadsFailWithTheKindThatFits) {
    struct Case {
        const char* name;
        bool initialise, online, fills;
        std::string placement;
        std::string answer;
    };
    // Each row after the first breaks one condition and leaves the others good, so the error kind
    // can come only from that one.
    const Case cases[] = {
        {"fills", true, true, true, "Android_Rewarded", "loaded:Android_Rewarded"},
        {"before initialisation", false, true, true, "Android_Rewarded",
         "loadfail:Android_Rewarded:INITIALIZE_FAILED"},
        {"unknown placement", true, true, true, "Banner_Android", "loadfail:Banner_Android:INVALID_ARGUMENT"},
        {"no fill", true, true, false, "Android_Interstitial", "loadfail:Android_Interstitial:NO_FILL"},
        {"offline", true, false, true, "Android_Interstitial", "loadfail:Android_Interstitial:TIMEOUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoWorld w;
        // Skipped for the row that loads before initialisation. `ready` gets no placement here, so
        // nothing is loaded yet.
        if (c.initialise) w.ready();
        // The script is keyed by format, not by placement: "interstitial" decides for
        // Android_Interstitial. The rewarded rows all have `fills` true and do not depend on it.
        w.script.fill[1]["interstitial"] = c.fills;
        if (!c.online) w.device->overrideReachability(Reachability::NotReachable);
        w.video->load(c.placement, &w.l);
        // Even failures that are known at once, such as an unknown placement, must not answer
        // inside the call.
        EXPECT_TRUE(w.l.lines.empty());
        w.wait(0.6);
        EXPECT_EQ(w.l.lines, std::vector<std::string>{c.answer});
    }
}

TEST(VideoSandbox, ARewardedPlacementCompletesWhenWatchedAndIsSkippedWhenClosedEarly) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        VideoWorld w;
        w.ready("Android_Rewarded");
        w.video->show("Android_Rewarded", &w.l);
        // 15.2 s is past the video's end and 4.0 s is well before it. The watched video stays on
        // screen after its end until it is closed, which is why the close below succeeds in both
        // cases.
        w.wait(watch ? 15.2 : 4.0);
        EXPECT_TRUE(w.sandbox->closeFullScreen()) << "a rewarded video can always be closed";
        w.frames(1);
        const std::string end = watch ? "COMPLETED" : "SKIPPED";
        EXPECT_EQ(w.l.lines,
                  (std::vector<std::string>{"start:Android_Rewarded", "complete:Android_Rewarded:" + end}));
        // The list for a watched video, with the reward before the close. Closing early takes out
        // only the reward entry.
        std::vector<std::string> journal = {"video:rewarded:show", "video:rewarded:reward",
                                            "video:rewarded:closed"};
        if (!watch) journal.erase(journal.begin() + 1);
        EXPECT_EQ(w.keys(), journal);
        w.video->show("Android_Rewarded", &w.l);
        w.frames(1);
        EXPECT_EQ(w.l.last(), "showfail:Android_Rewarded:NOT_READY") << "a shown placement must load again";
    }
}

TEST(VideoSandbox, TheInterstitialPlacementsCloseButtonWaitsAndFinishTellsHowItEnds) {
    VideoWorld w;
    w.ready("Android_Interstitial");
    w.video->show("Android_Interstitial", &w.l);
    // The close button comes after three seconds, so one second remains here. The tolerance of
    // 0.05 allows for time that passes in whole frames.
    w.wait(2.0);
    EXPECT_FALSE(w.sandbox->closeFullScreen());
    EXPECT_NEAR(w.sandbox->closeIn(), 1.0, 0.05);
    // About 3.1 s in all: the button is there, but the ad's five seconds are not over, so the
    // result is SKIPPED.
    w.wait(1.1);
    EXPECT_TRUE(w.sandbox->closeFullScreen());
    w.frames(1);
    EXPECT_EQ(w.l.last(), "complete:Android_Interstitial:SKIPPED") << "closed before its five seconds ended";

    // The show above used the placement up, so each further round has to load again before it
    // shows.
    w.video->load("Android_Interstitial", &w.l);
    w.wait(0.6);
    // With a scripted finish the ad ends without `closeFullScreen`, and the wait only has to be
    // long enough for that.
    w.script.finish = AdFinish::Complete;
    w.video->show("Android_Interstitial", &w.l);
    w.wait(10.0);
    EXPECT_EQ(w.l.last(), "complete:Android_Interstitial:COMPLETED");

    w.video->load("Android_Interstitial", &w.l);
    w.wait(0.6);
    w.script.finish = AdFinish::Fail;
    w.video->show("Android_Interstitial", &w.l);
    // One frame is enough, because a show that fails does not play first.
    w.frames(1);
    EXPECT_EQ(w.l.last(), "showfail:Android_Interstitial:VIDEO_PLAYER_ERROR");
}

TEST(VideoSandbox, AWithdrawnListenerHearsNothingMore) {
    VideoWorld w;
    w.ready("Android_Rewarded");
    w.video->load("Android_Interstitial", &w.l);
    w.video->show("Android_Rewarded", &w.l);
    // Withdraws the listener while both a load and a show hold it and before any frame has run, so
    // not even the start of the show may be heard.
    w.video->forgetListener(&w.l);
    // Long enough for the load's answer and for the end of the rewarded video; the close after it
    // would normally bring the completion.
    w.wait(16.0);
    w.sandbox->closeFullScreen();
    w.wait(1.0);
    EXPECT_TRUE(w.l.lines.empty());
}

}  // namespace
}  // namespace platform
