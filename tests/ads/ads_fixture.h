#pragma once
// A fresh app start for the ad controller: an engine with an in-memory save store and a device
// whose reachability the test sets, the advertising classes registered and their class-wide
// state as at process start. The store and the clock can be handed on to a later start.

#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "ads/register_ads.h"
#include "platform/core/class_registry.h"
#include "platform/device/device.h"
#include "platform/store/key_value_store.h"
#include "support/test_engine.h"

struct AdsApp {
    explicit AdsApp(std::shared_ptr<platform::KeyValueStore> saves = nullptr) {
        registerAds();
        platform::ClassRegistry::global().resetClassState();
        store = saves ? std::move(saves) : std::shared_ptr<platform::KeyValueStore>(platform::KeyValueStore::inMemory());
        t.engine.setService<platform::KeyValueStore>(store);
        device = std::make_shared<platform::DeviceService>(t.log);
        device->overrideReachability(platform::Reachability::ViaLocalNetwork);
        t.engine.setService<platform::DeviceService>(device);
    }
    ~AdsApp() { platform::ClassRegistry::global().resetClassState(); }

    /// A root object named `name` carrying an AdsManager.
    AdsManager& controller(const std::string& name) {
        return t.engine.createObject(name).addComponent<AdsManager>();
    }
    /// Starts the first scene "Loading" with one controller and runs its first frame.
    AdsManager& startWithController() {
        AdsManager* ads = nullptr;
        t.start("Loading", [&](platform::Engine&) { ads = &controller("Ads"); });
        t.step();
        return *ads;
    }

    platform::testing::TestEngine t;
    std::shared_ptr<platform::KeyValueStore> store;
    std::shared_ptr<platform::DeviceService> device;
};
