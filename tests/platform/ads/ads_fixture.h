/*
 * Wires a complete ad setup for tests and takes it down again. The constructor registers input,
 * overlay, app state and sandbox with the engine, puts both networks on that sandbox, then starts
 * a scene with nothing in it. Tests act through `primary` or `video`, advance time with `frames`
 * or `wait`, and read the outcome from `keys()` and `opened`.
 */
#pragma once
// The sandbox networks on a test engine: input, the overlay, a device whose links are recorded
// instead of opened, and both networks over one sandbox. Frames run at 1/60 s; `wait(s)` runs
// frames for s seconds of real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/app_state_notifier.h"
#include "platform/ads/sandbox_primary.h"
#include "platform/ads/sandbox_video.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "support/test_engine.h"

namespace platform {

struct AdsWorld {
    explicit AdsWorld(SandboxSettings settings = {}, std::unique_ptr<Font> regular = nullptr,
                      std::unique_ptr<Font> bold = nullptr) {
        // The launcher keeps just the last argument, the link, and reports success. It captures
        // `this`, so a fixture must stay where it was built.
        device = std::make_shared<DeviceService>(t.log, [this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return LaunchResult{true, ""};
        });
        // Pinned so that results do not depend on the network of the machine running the tests.
        device->overrideReachability(Reachability::ViaLocalNetwork);
        input->setScreenSize({1280, 720});
        t.engine.setService<InputModule>(input);
        t.engine.setService<OverlayModule>(overlay);
        t.engine.addModule(*input);
        t.engine.addModule(*overlay);
        t.engine.addModule(*appState);
        // The sandbox gets a bare device pointer; `device` is declared above it and so is
        // destroyed after it.
        sandbox = std::make_shared<AdSandbox>(
            t.engine, AdSandbox::Parts{std::move(settings), script, journal,
                                       HouseCreatives::load(kAssets / "ads", t.log), std::move(regular),
                                       std::move(bold), overlay, device.get()});
        t.engine.addModule(*sandbox);
        primary = std::make_shared<SandboxPrimaryNetwork>(sandbox, appState);
        video = std::make_shared<SandboxVideoNetwork>(sandbox);
        t.start("ads", [](Engine&) {});
    }
    // `t` is declared first and dies last, so the modules, added by reference, are taken out while
    // they still exist, in reverse order.
    ~AdsWorld() {
        t.engine.removeModule(*sandbox);
        t.engine.removeModule(*appState);
        t.engine.removeModule(*overlay);
        t.engine.removeModule(*input);
    }

    void frames(int n = 1) { t.step(n); }
    void wait(double seconds) { t.simulate(seconds); }
    std::vector<std::string> keys() const { return journal.keys(); }

    static inline const std::filesystem::path kAssets = CARPARK_ASSETS_DIR;

    testing::TestEngine t;
    AdsScript script;
    AdJournal journal;
    std::vector<std::string> opened;  // links the device was asked to open
    std::shared_ptr<DeviceService> device;
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    // Built from `*input`, so it has to stay declared below it.
    std::shared_ptr<OverlayModule> overlay = std::make_shared<OverlayModule>(*input);
    std::shared_ptr<AppStateNotifier> appState = std::make_shared<AppStateNotifier>();
    std::shared_ptr<AdSandbox> sandbox;
    std::shared_ptr<SandboxPrimaryNetwork> primary;
    std::shared_ptr<SandboxVideoNetwork> video;
};

}  // namespace platform
