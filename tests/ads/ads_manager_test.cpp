// The ad controller's life: one controller for the whole run, connectivity recorded every frame,
// and the reward buttons' setter.

#include <gtest/gtest.h>

#include "ads/SetRewardType.h"
#include "ads_fixture.h"

using namespace platform;

namespace {

// Checks that one controller lives through scene loads, follows the device's connectivity, copes
// with absent services and receives its reward kind from a button component. The controller is
// reached through a class-wide Instance, and the connectivity and ad-free flags are class-wide
// too, so each test first builds an AdsApp, which resets them. The tests then load scenes or run
// frames and read the flags, the fields or the class registry's view of them.
TEST(AdsManager, TheFirstControllerPublishesItselfAtCreationAndOutlivesSceneLoads) {
    AdsApp app;
    AdsManager* first = nullptr;
    int builds = 0;
    // The first scene, as scene data builds it every time it is loaded.
    app.t.engine.registerScene("Loading", [&](Engine& e) {
        // The different names let the test look up the copy and tell its journal entries from
        // those of the first object.
        GameObject& o = e.createObject(builds == 0 ? "Ads" : "AdsCopy");
        AdsManager& ads = o.addComponent<AdsManager>();
        // The probe sits on the same object as the controller, so its entries reveal whether that
        // object ever started or ticked.
        o.addComponent<platform::testing::Probe>(app.t.journal, builds == 0 ? "first" : "copy");
        if (builds++ == 0) first = &ads;
    });
    app.t.engine.registerScene("Main Menu", [](Engine&) {});
    app.t.engine.startFirstScene("Loading");
    EXPECT_EQ(AdsManager::Instance.get(), first) << "set in the creation hook, before any start";
    app.t.step();
    first->RewardEarned = 150;
    first->currentRewardAdType = RewardAdType::DoubleCoins;
    bool scheduledCallRan = false;
    // Left pending while the scenes change; the second simulated after both loads carries it past
    // its due time.
    first->schedule("later", 1.0, [&] { scheduledCallRan = true; });

    // Going through another scene makes the engine run the "Loading" builder again, which is what
    // produces the second controller.
    app.t.engine.loadScene("Main Menu");
    app.t.step();
    app.t.engine.loadScene("Loading");
    app.t.step();
    EXPECT_FALSE(app.t.engine.findPath("AdsCopy")) << "the copy is gone by the end of its first frame";
    app.t.simulate(1.0);
    EXPECT_FALSE(app.t.journal.has("copy.start"));
    EXPECT_FALSE(app.t.journal.has("copy.tick"));
    EXPECT_FALSE(app.t.journal.has("copy.late"));
    ASSERT_EQ(AdsManager::Instance.get(), first);
    EXPECT_EQ(first->RewardEarned, 150);
    EXPECT_EQ(first->currentRewardAdType, RewardAdType::DoubleCoins);
    EXPECT_TRUE(scheduledCallRan) << "the first controller's scheduled calls go on across loads";
    // An index of -1 means no such entry: the first object was not even disabled briefly during
    // the loads.
    EXPECT_EQ(app.t.journal.indexOf("first.disable"), -1);
}

TEST(AdsManager, ConnectivityFollowsReachabilityFrameByFrame) {
    AdsApp app;
    app.device->overrideReachability(Reachability::NotReachable);
    app.t.start("Loading", [&](Engine&) { app.controller("Ads"); });
    EXPECT_FALSE(AdsManager::isNetConnected) << "false at process start";
    struct Step {
        Reachability reachability;
        bool connected;
    };
    // Each change gets exactly one frame, so a flag that lagged by a frame would fail. Both local
    // network and carrier data count as connected, and moving directly from one to the other keeps
    // the flag up.
    for (const Step& s : {Step{Reachability::NotReachable, false}, Step{Reachability::ViaLocalNetwork, true},
                          Step{Reachability::NotReachable, false}, Step{Reachability::ViaCarrierData, true},
                          Step{Reachability::ViaLocalNetwork, true}}) {
        app.device->overrideReachability(s.reachability);
        app.t.step();
        EXPECT_EQ(AdsManager::isNetConnected, s.connected) << reachabilityName(s.reachability);
    }
    // Also while an ad-free day runs: rewarded ads stay available.
    AdsManager::isAdsRemovedByReward = true;
    app.t.step();
    EXPECT_TRUE(AdsManager::isNetConnected);
}

TEST(AdsManager, WithoutADeviceServiceTheControllerCountsAsOffline) {
    AdsApp app;
    // The fixture registers a device service, so it has to be removed before the controller
    // starts.
    app.t.engine.setService<DeviceService>(nullptr);
    app.startWithController();
    app.t.step(2);
    EXPECT_FALSE(AdsManager::isNetConnected);
}

TEST(AdsManager, WithoutAdNetworksEveryRequestOnlyReportsTheMissingNetworkOnce) {
    AdsApp app;
    app.t.engine.setService<PrimaryAdNetwork>(nullptr);
    app.t.engine.setService<VideoAdNetwork>(nullptr);
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    app.t.simulate(3.0);
    const ClassInfo* info = ClassRegistry::global().find("AdsManager");
    ASSERT_NE(info, nullptr);
    // Walks the registered operations instead of a fixed list, so a new one without an argument is
    // covered as soon as it is registered. Those that need an argument are skipped because none is
    // supplied here.
    for (const OpInfo& op : info->ops) {
        if (op.arg != ArgKind::None) continue;
        EXPECT_EQ(ClassRegistry::invoke(ads, op, {}), "") << op.name;
        // The second call checks that the report is made once per network and not once per
        // request.
        ClassRegistry::invoke(ads, op, {});
    }
    app.t.simulate(3.0);
    int missing = 0;
    // The log is never cleared here, so the sum also includes lines written at startup and by the
    // repeating calls.
    for (const LogLine& l : app.t.log.lines()) missing += l.text.find("ad network in this run") != std::string::npos;
    EXPECT_EQ(missing, 2) << "one line for each network";
    EXPECT_TRUE(app.ads.entries.empty());
}

TEST(SetRewardType, CopiesItsKindIntoTheControllerWhenPressed) {
    AdsApp app;
    AdsManager& ads = app.startWithController();
    GameObject& button = app.t.engine.createObject("RewardButton");
    SetRewardType& setter = button.addComponent<SetRewardType>();
    const OpInfo* op = ClassRegistry::global().find("SetRewardType")->op("SetCurrentRewardAdType");
    ASSERT_NE(op, nullptr);
    const FieldInfo* registered = ClassRegistry::global().find("AdsManager")->field("currentRewardAdType");
    ASSERT_NE(registered, nullptr);
    struct Case {
        RewardAdType kind;
        int64_t number;  // as scene data and the driver see it
    };
    // FixedCoins, whose number is 0, comes last, so the copy has to replace a 4 with 0 and cannot
    // pass merely by matching an untouched field.
    for (const Case& c : {Case{RewardAdType::UnlockCar, 1}, Case{RewardAdType::RemoveAd, 2},
                          Case{RewardAdType::Skipplevel, 3}, Case{RewardAdType::DoubleCoins, 4},
                          Case{RewardAdType::FixedCoins, 0}}) {
        setter.currentRewardAdType = c.kind;
        EXPECT_EQ(ClassRegistry::invoke(setter, *op, {}), "");
        EXPECT_EQ(ads.currentRewardAdType, c.kind);
        // Reads the field through the registry as a plain number. Reordering the enum would change
        // what stored scene data means, and this check would fail.
        EXPECT_EQ(std::get<int64_t>(registered->get(&ads)), c.number);
    }
}

TEST(SetRewardType, DoesNothingWithoutAController) {
    AdsApp app;
    app.t.start("Menu", [](Engine&) {});
    SetRewardType& setter = app.t.engine.createObject("RewardButton").addComponent<SetRewardType>();
    setter.currentRewardAdType = RewardAdType::UnlockCar;
    setter.SetCurrentRewardAdType();
    // The call must neither fail on the empty Instance nor create a controller to hold the value.
    EXPECT_FALSE(AdsManager::Instance);
}

}  // namespace
