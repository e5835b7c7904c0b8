// The remote-settings controller before any fetch: its settings, the one-live-controller rule of
// its start hook, and its survival across scene loads.

#include <gtest/gtest.h>

#include "remote_fixture.h"

using namespace platform;

namespace {

struct Initial {
    const char* field;
    // Compared through show, whose text includes the kind, so an int 1 and a bool true count as
    // different values.
    FieldValue value;
};

// Every setting in declaration order with what it holds until a fetch succeeds.
const std::vector<Initial> kInitial = {
    {"adsPriority", int64_t(1)},
    {"admobAds", false},
    {"unityAds", false},
    {"fbAds", false},
    {"mainMenuAds", false},
    {"gamePlaySmallBanner", false},
    {"ModernModeAd", false},
    {"CarSelectionAd", false},
    {"adaptivebannerad", false},
    {"isNativeAd", false},
    {"isAppOpenAd", false},
    {"isgameplayads", false},
    {"istaptostart", false},
    {"isMediumRectBanner", false},
    {"Enable_GDPR_in_Game", false},
    {"isinterstitialAd", false},
    {"crossPromoImg", std::string()},
    {"imgLink", std::string()},
    {"crossPromoImgModeSelection", std::string()},
    {"crossPromoImageLinkModeSelection", std::string()},
};

TEST_F(ServicesTest, EverySettingIsRegisteredInOrderWithItsValueBeforeAnyFetch) {
    FirebaseManager* fm = nullptr;
    // The scene callback has run by the time start returns, so fm is set before it is used below.
    t.start("Loading", [&](Engine&) { fm = &controller("Firebase"); });
    t.step();
    const ClassInfo* info = ClassRegistry::global().find("FirebaseManager");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> instanceFields;
    for (const FieldInfo& f : info->fields)
        if (!f.classWide) instanceFields.push_back(f.name);
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists and
    // would otherwise read past the end of the shorter one.
    ASSERT_EQ(instanceFields.size(), kInitial.size());
    for (size_t i = 0; i < kInitial.size(); ++i) {
        EXPECT_EQ(instanceFields[i], kInitial[i].field) << "position " << i;
        // Looks the field up by name as well as by position, so that field() and the ordered list
        // have to agree.
        const FieldInfo* f = info->field(kInitial[i].field);
        ASSERT_NE(f, nullptr) << kInitial[i].field;
        EXPECT_EQ(show(f->get(fm)), show(kInitial[i].value)) << kInitial[i].field;
    }
    EXPECT_FALSE(FirebaseManager::isInitialized);
    EXPECT_FALSE(FirebaseManager::isVariablesFetched);
    // The operation has to be registered under this name for a script line such as "call
    // FirebaseManager.LogCustomEvent" to find it.
    EXPECT_NE(info->op("LogCustomEvent"), nullptr);
}

TEST_F(ServicesTest, InstanceIsEmptyUntilTheFirstControllerStartsAndIsKeptAcrossLoads) {
    FirebaseManager* fm = nullptr;
    t.engine.registerScene("Main Menu", [&](Engine&) { t.probe("menuObject"); });
    t.start("Loading", [&](Engine&) {
        fm = &controller("Firebase");
        t.probe("loadingObject");
    });
    // Built, created, not yet started.
    EXPECT_FALSE(FirebaseManager::Instance);
    // The start hook runs in this step and makes the controller the Instance.
    t.step();
    ASSERT_EQ(FirebaseManager::Instance.get(), fm);

    fm->isgameplayads = true;  // stands for a fetched value
    // A handle reads as empty once its object is destroyed, so it can still be tested after the
    // scene change, where a raw pointer could not.
    Handle<GameObject> loadingObject = t.engine.findPath("loadingObject");
    t.engine.loadScene("Main Menu");
    t.step(2);
    EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
    EXPECT_FALSE(loadingObject) << "scene objects that are not kept end with their scene";
    ASSERT_EQ(FirebaseManager::Instance.get(), fm);
    EXPECT_TRUE(fm->isgameplayads);
    // The same object is still found under its old path, so it was carried over and not built
    // anew.
    EXPECT_EQ(t.engine.findPath("Firebase"), &fm->gameObject());
}

TEST_F(RemoteControllerTest, ASecondControllerRemovesItselfInItsStartNeverTicksAndLeavesTheFlags) {
    t.engine.registerScene("Loading again", [&](Engine&) {
        GameObject& copy = t.engine.createObject("FirebaseCopy");
        // The controller is added before the probe. Its start hook removes the object, and the
        // probe's missing "copy.start" shows that the removal takes effect before the next
        // component on that object is started.
        copy.addComponent<FirebaseManager>();
        // Records whether the copy's object ever starts or ticks.
        copy.addComponent<platform::testing::Probe>(t.journal, "copy");
    });
    serverSends(R"({"GamePlayAd": true})");
    online(true);
    FirebaseManager& first = startController();
    // Lets the first controller fetch, so that there are set flags and a setting for the copy to
    // disturb.
    t.step(3);
    ASSERT_TRUE(FirebaseManager::isVariablesFetched);

    t.engine.loadScene("Loading again");
    t.step();
    EXPECT_FALSE(t.engine.findPath("FirebaseCopy")) << "the copy is gone by the end of its first frame";
    t.step(3);
    EXPECT_FALSE(t.journal.has("copy.start"));
    EXPECT_FALSE(t.journal.has("copy.tick"));
    EXPECT_FALSE(t.journal.has("copy.late"));
    EXPECT_EQ(FirebaseManager::Instance.get(), &first);
    EXPECT_TRUE(first.isgameplayads) << "the live controller keeps its settings";
    // Clearing them would hold every waiter until the connection next drops and returns.
    EXPECT_TRUE(FirebaseManager::isInitialized) << "the copy leaves the live controller's flags alone";
    EXPECT_TRUE(FirebaseManager::isVariablesFetched);
    // The copy starts no fetch of its own; the single line comes from the first controller.
    EXPECT_EQ(count("Fetching Remote-Config Data..."), 1);
}

TEST_F(ServicesTest, OfTwoControllersInOneSceneTheFirstToStartStays) {
    FirebaseManager *a = nullptr, *b = nullptr;
    t.start("Loading", [&](Engine&) {
        // Both are created in the same callback, so creation order decides: FirebaseA starts first
        // and takes Instance, and FirebaseB finds it taken and removes itself.
        a = &controller("FirebaseA");
        b = &controller("FirebaseB");
    });
    // Taken while the second controller is alive. After the step b may point to a destroyed
    // object, so the check goes through the handle.
    Handle<FirebaseManager> second = b;
    t.step();
    EXPECT_EQ(FirebaseManager::Instance.get(), a);
    EXPECT_FALSE(second);
}

}  // namespace
