#pragma once
// The controller with real services behind it: a device whose reachability the test sets, and
// the remote-settings service over a bundled file in a scratch folder, steered by a script as
// the driver steers it. The controller sits in a "Loading" scene, as the first scene holds it.

#include <memory>
#include <string>
#include <variant>

#include "platform/core/class_registry.h"
#include "platform/device/device.h"
#include "platform/remote/bundled_backend.h"
#include "platform/remote/remote_settings.h"
#include "platform/store/store_test_support.h"
#include "services_fixture.h"

/// A registered field's value in text form with its kind, so values of different kinds never match.
inline std::string show(const platform::FieldValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "bool true" : "bool false";
    if (auto* i = std::get_if<int64_t>(&v)) return "int " + std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v)) return "text \"" + *s + "\"";
    return "other";
}

class RemoteControllerTest : public ServicesTest {
  protected:
    RemoteControllerTest() {
        t.engine.clock().set({2026, 5, 4, 9, 30, 0});
        device = std::make_shared<platform::DeviceService>(t.log);
        device->overrideReachability(platform::Reachability::NotReachable);
        t.engine.setService<platform::DeviceService>(device);
        serverSends("{}");
        remote = std::make_shared<platform::RemoteSettings>(
            std::make_unique<platform::BundledBackend>(folder / "remote-settings.json",
                                                       t.engine.mainThread()),
            platform::RemoteCache(folder / "remote-state.json", t.log), t.engine.clock(),
            t.engine.mainThread(), t.log, script, platform::FetchQuotaSettings{1000, 3600});
        t.engine.setService<platform::RemoteSettings>(remote);
        t.engine.addModule(*remote);
    }
    ~RemoteControllerTest() override { t.engine.removeModule(*remote); }

    void serverSends(const std::string& json) {
        store_test::writeBytes(folder / "remote-settings.json", json);
    }
    void online(bool on) {
        device->overrideReachability(on ? platform::Reachability::ViaLocalNetwork
                                        : platform::Reachability::NotReachable);
    }
    /// Starts the scene with one controller and runs its first frame.
    FirebaseManager& startController() {
        t.start("Loading", [&](platform::Engine&) { controller("Firebase"); });
        t.step();
        return *FirebaseManager::Instance;
    }
    std::vector<std::string> logTexts() const {
        std::vector<std::string> out;
        // A line repeated in a row is kept once with its count: spelled out here.
        for (const platform::LogLine& l : t.log.lines()) out.insert(out.end(), size_t(l.repeats), l.text);
        return out;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const platform::LogLine& l : t.log.lines()) n += l.text == text ? l.repeats : 0;
        return n;
    }

    store_test::TempFolder folder;
    std::shared_ptr<platform::DeviceService> device;
    std::shared_ptr<platform::RemoteScript> script = std::make_shared<platform::RemoteScript>();
    std::shared_ptr<platform::RemoteSettings> remote;
};
