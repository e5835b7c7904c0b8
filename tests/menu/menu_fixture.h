#pragma once
// The real menu scene on a fresh engine: an in-memory store (handed on to later starts), an
// analytics recorder, a device whose reachability the test sets and whose browser only records
// the addresses it is asked to open, and a first scene that makes the two persistent
// controllers. "buspark" is an empty scene, so the countdown's load can be seen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/fake_networks.h"  // tests/ads: the fake networks of the controller tests
#include "ads/register_ads.h"
#include "cameras/register_cameras.h"
#include "menu/MenuManager.h"
#include "menu/register_menu.h"
#include "platform/analytics/analytics_recorder.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/store/key_value_store.h"
#include "scenes/kit/register_kit.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/register_menu.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"
#include "support/test_engine.h"

struct MenuApp {
    explicit MenuApp(std::shared_ptr<platform::KeyValueStore> saves = nullptr) {
        registerServices();
        registerAds();
        registerCameras();
        registerMenu();
        kit::registerClasses();
        scenes::menu::registerClasses();
        platform::ClassRegistry::global().resetClassState();
        store = saves ? std::move(saves) : std::shared_ptr<platform::KeyValueStore>(platform::KeyValueStore::inMemory());
        t.engine.setService<platform::KeyValueStore>(store);
        t.engine.setService<platform::AnalyticsRecorder>(analytics);
        device = std::make_shared<platform::DeviceService>(t.log, [this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return platform::LaunchResult{true, ""};
        });
        device->overrideReachability(platform::Reachability::ViaLocalNetwork);
        t.engine.setService<platform::DeviceService>(device);
        t.engine.registerScene("Loading", [](platform::Engine& e) {
            // The shipped controller runs in test mode, with the networks' published test ids.
            e.createObject("AdsManager").addComponent<AdsManager>().testMode = true;
            e.createObject("FirebaseManager").addComponent<FirebaseManager>();
        });
        scenes::registerMenuScene(t.engine);
        t.engine.registerScene("buspark", [](platform::Engine&) {});
    }
    ~MenuApp() { platform::ClassRegistry::global().resetClassState(); }

    /// Starts the app, lands in the menu and runs its first frame (its start). `music` gives the
    /// scene an audio source, as a device with sound has.
    MenuManager& start(bool music = false) {
        t.engine.startFirstScene("Loading");
        t.step();
        t.engine.loadScene("Main Menu");
        t.step();
        if (music) t.engine.findPath("Sounds/Music")->addComponent<platform::AudioSource>();
        t.step();
        return *MenuManager::instance;
    }
    /// Before start(): the two ad networks are fakes that fill every load (journal in `ads`).
    void withFakeAds() {
        primaryAds = std::make_shared<fake::Primary>(t.engine, ads);
        videoAds = std::make_shared<fake::Video>(t.engine, ads);
        t.engine.setService<platform::PrimaryAdNetwork>(primaryAds);
        t.engine.setService<platform::VideoAdNetwork>(videoAds);
    }
    /// After start() with fake ads: the remote settings arrive with the primary network on, and
    /// the controller has `seconds` to start it and load its ads.
    void loadAds(double seconds = 4) {
        FirebaseManager& fm = remote();
        fm.setEnabled(false);
        fm.admobAds = fm.isinterstitialAd = true;
        FirebaseManager::isVariablesFetched = true;
        t.simulate(seconds);
    }
    FirebaseManager& remote() { return *FirebaseManager::Instance; }
    static bool on(const MenuManager::Object& o) { return o && o->activeInHierarchy(); }
    /// Lines of the log since the last clear that contain `text`, counting repeats.
    int linesWith(const std::string& text) const {
        int n = 0;
        for (const auto& l : t.log.lines())
            if (l.text.find(text) != std::string::npos) n += l.repeats;
        return n;
    }

    platform::testing::TestEngine t;
    std::shared_ptr<platform::KeyValueStore> store;
    std::shared_ptr<platform::AnalyticsRecorder> analytics = std::make_shared<platform::AnalyticsRecorder>(t.log);
    std::shared_ptr<platform::DeviceService> device;
    std::vector<std::string> opened;
    fake::AdLog ads;
    std::shared_ptr<fake::Primary> primaryAds;
    std::shared_ptr<fake::Video> videoAds;
};
