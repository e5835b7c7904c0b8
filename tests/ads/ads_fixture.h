#pragma once
// A fresh app start for the ad controller: an engine with an in-memory save store, a device
// whose reachability the test sets, a screen 1280 pixels wide, the two fake ad networks with
// their shared journal, and the advertising classes registered with their class-wide state as
// at process start. The remote settings are a controller that never fetches: the test sets its
// switches and raises `isVariablesFetched` itself. The store and the clock can be handed on to a
// later start.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ads/AdsManager.h"
#include "ads/register_ads.h"
#include "fake_networks.h"
#include "platform/core/class_registry.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/store/key_value_store.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"
#include "support/test_engine.h"

struct AdsApp {
    explicit AdsApp(std::shared_ptr<platform::KeyValueStore> saves = nullptr) {
        registerAds();
        registerServices();
        platform::ClassRegistry::global().resetClassState();
        FirebaseManager::Instance.reset();
        FirebaseManager::isVariablesFetched = false;
        store = saves ? std::move(saves)
                      : std::shared_ptr<platform::KeyValueStore>(platform::KeyValueStore::inMemory());
        t.engine.setService<platform::KeyValueStore>(store);
        device = std::make_shared<platform::DeviceService>(t.log);
        device->overrideReachability(platform::Reachability::ViaLocalNetwork);
        t.engine.setService<platform::DeviceService>(device);
        t.engine.setService<platform::InputModule>(input);
        t.engine.addModule(*input);
        t.engine.setService<platform::PrimaryAdNetwork>(primary);
        t.engine.setService<platform::VideoAdNetwork>(video);
    }
    ~AdsApp() {
        platform::ClassRegistry::global().resetClassState();
        FirebaseManager::Instance.reset();
        FirebaseManager::isVariablesFetched = false;
    }

    /// A root object named `name` carrying an AdsManager.
    AdsManager& controller(const std::string& name) {
        return t.engine.createObject(name).addComponent<AdsManager>();
    }
    /// Starts the first scene "Loading" with one controller, set up by `configure` before it
    /// starts, and the remote settings; runs the first frame.
    AdsManager& startWithController(const std::function<void(AdsManager&)>& configure = {}) {
        AdsManager* ads = nullptr;
        t.start("Loading", [&](platform::Engine& e) {
            ads = &controller("Ads");
            if (configure) configure(*ads);
            platform::GameObject& o = e.createObject("Remote");
            remote = &o.addComponent<FirebaseManager>();
            remote->setEnabled(false);
            e.keepAcrossLoads(o);
            FirebaseManager::Instance = remote;
        });
        t.step();
        return *ads;
    }
    /// The remote settings arrive with every ad switch on (or as `set` leaves them).
    void fetchRemote(const std::function<void(FirebaseManager&)>& set = {}) {
        for (bool* b : {&remote->admobAds, &remote->adaptivebannerad, &remote->isinterstitialAd,
                        &remote->istaptostart, &remote->isMediumRectBanner, &remote->isAppOpenAd,
                        &remote->isNativeAd, &remote->mainMenuAds, &remote->isgameplayads})
            *b = true;
        if (set) set(*remote);
        FirebaseManager::isVariablesFetched = true;
    }
    /// A controller up and settled: the units named in `primaryNoFill` and `videoNoFill` never
    /// fill, the controller set up by `configure` starts, the remote settings arrive with every ad
    /// switch on, and 2.5 s pass for the first loads; the journal and the log start empty after.
    AdsManager& startSettled(const std::function<void(AdsManager&)>& configure, std::set<std::string> primaryNoFill,
                             std::set<std::string> videoNoFill) {
        primary->behaviour.noFill = std::move(primaryNoFill);
        video->noFill = std::move(videoNoFill);
        AdsManager& a = startWithController(configure);
        fetchRemote();
        t.simulate(2.5);
        ads.clear();
        t.log.clear();
        return a;
    }
    /// Whether a log line since the last clear reads `text` exactly.
    bool logged(const std::string& text) const {
        for (const platform::LogLine& l : t.log.lines())
            if (l.text == text) return true;
        return false;
    }
    void offline() { device->overrideReachability(platform::Reachability::NotReachable); }
    void online() { device->overrideReachability(platform::Reachability::ViaLocalNetwork); }

    platform::testing::TestEngine t;
    std::shared_ptr<platform::KeyValueStore> store;
    std::shared_ptr<platform::DeviceService> device;
    std::shared_ptr<platform::InputModule> input = std::make_shared<platform::InputModule>();
    fake::AdLog ads;
    std::shared_ptr<fake::Primary> primary = std::make_shared<fake::Primary>(t.engine, ads);
    std::shared_ptr<fake::Video> video = std::make_shared<fake::Video>(t.engine, ads);
    FirebaseManager* remote = nullptr;
};

/// Every scene-data field of a controller as the shipped game sets it: test ids, every ad kind
/// in use, the video network's game id.
inline void configureAll(AdsManager& a) {
    a.testMode = true;
    a.useMediumRectBanner = a.useNativeAd = a.useAppOpenAd = true;
    a.UnityAdId = "5071234";
}
