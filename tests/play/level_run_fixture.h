/*
 * Builds a whole play scene in code so that tests can run the real GameManager against it. The
 * constructor registers classes, services and scenes, but nothing is built until play() stores the
 * chosen mode, level and car and starts "buspark", which calls build(). Tests then act through
 * gm() and car(), advance time with run(), and read the result from the panels, texts, store and
 * analytics. Class state is shared by the whole process, so it is reset both before and after each
 * test.
 */
#pragma once
// A small play scene: two levels in each mode with their spawn points, a car template with the
// level rules, the panels and texts the controller drives, a store and an analytics recorder.
// "Main Menu" is an empty scene, so leaving the level can be seen.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/register_ads.h"
#include "platform/analytics/analytics_recorder.h"
#include "platform/device/device.h"
#include "platform/physics/physics_module.h"
#include "platform/store/store.h"
#include "play/GameManager.h"
#include "play/player.h"
#include "play/register_play.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"
#include "support/test_engine.h"

/// The car's rules with their hooks reachable from the tests.
struct TestPlayer : player {
    using player::onContactEnter;
    using player::onTriggerEnter;
};

class LevelRun : public ::testing::Test {
protected:
    // Must stay the first member: the recorder, physics module and device service below are
    // constructed with its log, and members are initialised in declaration order.
    platform::testing::TestEngine t;
    std::shared_ptr<platform::KeyValueStore> store{platform::KeyValueStore::inMemory()};
    std::shared_ptr<platform::AnalyticsRecorder> analytics = std::make_shared<platform::AnalyticsRecorder>(t.log);
    std::shared_ptr<platform::PhysicsModule> physics = std::make_shared<platform::PhysicsModule>(t.log);
    std::shared_ptr<platform::DeviceService> device = std::make_shared<platform::DeviceService>(t.log);
    // Read when the scene is built, so a test that wants another number must set it before play().
    int levelsPerMode = 2;

    LevelRun() {
        registerServices();
        registerAds();
        registerPlay();
        // registerPlay() cannot know this test-only subclass, so the fixture defines it itself.
        platform::ClassRegistry::global().define<TestPlayer>("TestPlayer");
        platform::ClassRegistry::global().resetClassState();
        t.engine.setService<platform::KeyValueStore>(store);
        t.engine.setService<platform::AnalyticsRecorder>(analytics);
        t.engine.setService<platform::PhysicsModule>(physics);
        t.engine.setService<platform::DeviceService>(device);
        // Fixes the network state, so results do not depend on the machine running the tests.
        device->overrideReachability(platform::Reachability::ViaLocalNetwork);
        // Physics is registered twice on purpose: above as a service to be looked up, here as a
        // module of the engine.
        t.engine.addModule(*physics);
        t.engine.registerScene("Main Menu", [](platform::Engine&) {});
        // The lambda is only stored here; build() runs when the scene starts.
        t.engine.registerScene("buspark", [this](platform::Engine& e) { build(e); });
    }
    ~LevelRun() override { platform::ClassRegistry::global().resetClassState(); }

    /// Stores the hand-over keys and starts the play scene.
    void play(const std::string& mode, int level, int car = 1) {
        // The keys must be in the store before the scene starts, as they tell it which mode, level
        // and car to use. The single step afterwards lets the new objects run their first frame
        // before the test looks at them.
        store->setString("modeName", mode);
        store->setInt("levelNo", level);
        store->setInt("carNo", car);
        t.engine.startFirstScene("buspark");
        t.step(1);
    }
    // Usable only after play(), because the constructor creates no GameManager.
    GameManager& gm() { return *GameManager::instance; }
    // Searched for on each call, since build() supplies only a template and the car exists only
    // once that has been instantiated.
    TestPlayer& car() { return *t.engine.findObjectOfType<TestPlayer>(); }
    // An unset handle counts as off, and so does an active object under an inactive parent.
    bool on(const platform::Handle<platform::GameObject>& o) { return o && o->activeInHierarchy(); }
    // The marker tells an unset handle apart from a text that is empty.
    std::string text(const platform::Handle<platform::TextView>& v) { return v ? v->text : "<none>"; }
    /// Runs frames of 1/64 s (exact in binary) for `seconds` of real time.
    void run(double seconds) { t.simulate(seconds, 1.0 / 64.0); }

private:
    void build(platform::Engine& e) {
        using namespace platform;
        e.createObject("Remote").addComponent<FirebaseManager>();
        e.createObject("Ads").addComponent<AdsManager>();
        GameObject& root = e.createObject("GameManager");
        auto& g = root.addComponent<GameManager>();
        // Makes a parent with numbered children 10 m apart: "cityLevels" gets cityLevels1 at x = 0
        // and cityLevels2 at x = 10. Names count from 1, child positions in the list from 0.
        auto container = [&](const char* name, bool off) {
            GameObject& c = e.createObject(name);
            for (int i = 0; i < levelsPerMode; ++i) {
                GameObject& child = c.createChild(std::string(name) + std::to_string(i + 1));
                child.transform().setPosition({float(i) * 10, 0, 0});
                if (off) child.setActive(false);
            }
            return Handle<GameObject>(&c);
        };
        // Levels start switched off, so one found active was turned on by the controller. Spawn
        // points stay on.
        g.cityLevels = container("cityLevels", true);
        g.modernLevels = container("modernLevels", true);
        g.cityModePos = container("cityModePos", false);
        g.modernModePos = container("modernModePos", false);
        auto object = [&](const char* name, bool active) {
            GameObject& o = e.createObject(name);
            o.setActive(active);
            return Handle<GameObject>(&o);
        };
        auto label = [&](const char* name) { return Handle<TextView>(&e.createObject(name).addComponent<TextView>()); };
        // These flags are the baseline the tests compare against: panels begin hidden, while the
        // driving controls and the two reward buttons begin visible. Changing one can make a check
        // pass without the controller doing anything.
        g.modernEnv = object("modernEnv", false);
        g.touchimg = object("touchimg", true);
        g.steeringimg = object("steeringimg", true);
        g.ControlCanvas = object("ControlCanvas", true);
        g.rccDashboard = object("rccDashboard", true);
        g.loadingpanel = object("loadingpanel", false);
        g.pausePanel = object("pausePanel", false);
        g.failPanel = object("failPanel", false);
        g.completePanel = object("completePanel", false);
        g.LevelFailedPopUp = object("LevelFailedPopUp", false);
        g.parkingImg = object("parkingImg", false);
        g.adLoadingPanel = object("adLoadingPanel", false);
        g.DanceObj = object("DanceObj", false);
        g.Skipbtn = object("Skipbtn", false);
        g.particleOBJ = object("particleOBJ", false);
        g.fxCamera = object("fxCamera", false);
        g.RewardPanel = object("RewardPanel", false);
        g.doubleCoinsBtn = object("doubleCoinsBtn", true);
        g.skipLevelBtn = object("skipLevelBtn", true);
        g.NativeAdCanvas = object("NativeAdCanvas", false);
        g.adsControlPanel = object("adsControlPanel", false);
        g.adsFreeForDayPanel = object("adsFreeForDayPanel", false);
        g.noInternetPanel = object("noInternetPanel", false);
        g.collisiontext = label("collisiontext");
        g.pauseTotalText = label("pauseTotalText");
        g.failTotalText = label("failTotalText");
        g.completeTotalText = label("completeTotalText");
        g.completeLevelScore = label("completeLevelScore");
        g.noOfAdsLeft = label("noOfAdsLeft");
        GameObject& figureSpot = e.createObject("figureSpot");
        GameObject& confetti = e.createObject("confetti");
        confetti.setActive(false);
        // The template runs after build() has returned. Capturing by reference still works because
        // both names refer to scene objects, not to locals, but it must not be instantiated once
        // that scene is gone.
        g.cars.push_back(ObjectTemplate("Car", [&figureSpot, &confetti](GameObject& rootObject) {
            rootObject.setTag("Player");
            auto& p = rootObject.addComponent<TestPlayer>();
            p.playerSpawnPoint = &figureSpot;
            p.myConfetti = &confetti;
            // An empty object is enough, as the figure only has to exist when it is spawned.
            p.playerObj = ObjectTemplate("Figure", [](GameObject&) {});
        }));
    }
};
