#pragma once
// A remote-settings service on a test engine: the bundled backend reads a file in a scratch
// folder that the test writes, the saved state lives in the same folder, and the local clock
// stands at a fixed moment. `restart()` builds a new service over the same folder, as an app
// relaunch does.

#include <gtest/gtest.h>

#include <memory>

#include "platform/remote/bundled_backend.h"
#include "platform/remote/remote_settings.h"
#include "platform/store/store_test_support.h"
#include "support/test_engine.h"

class RemoteTest : public ::testing::Test {
  protected:
    RemoteTest() {
        t.engine.clock().set({2026, 3, 1, 12, 0, 0});
        serverSends("{}");
        restart();
    }
    ~RemoteTest() override {
        if (remote) t.engine.removeModule(*remote);
    }

    void serverSends(const std::string& json) { store_test::writeBytes(bundled(), json); }
    std::filesystem::path bundled() const { return folder / "remote-settings.json"; }
    std::filesystem::path saved() const { return folder / "remote-state.json"; }

    /// The quota is generous unless a test asks for its own.
    void restart(platform::FetchQuotaSettings quota = {1000, 3600}) {
        if (remote) t.engine.removeModule(*remote);
        remote = std::make_shared<platform::RemoteSettings>(
            std::make_unique<platform::BundledBackend>(bundled(), t.engine.mainThread()),
            platform::RemoteCache(saved(), t.log), t.engine.clock(), t.engine.mainThread(), t.log, script,
            quota);
        t.engine.addModule(*remote);
    }

    /// Starts a fetch (cache expiration `expiration`) and runs frames until it ended; false if
    /// it did not end within `frames`.
    bool fetchAndWait(double expiration = 0.0, int frames = 3) {
        bool done = false;
        remote->fetch(expiration, [&] { done = true; });
        for (int i = 0; i < frames && !done; ++i) t.step();
        return done;
    }

    store_test::TempFolder folder;
    platform::testing::TestEngine t;
    std::shared_ptr<platform::RemoteScript> script = std::make_shared<platform::RemoteScript>();
    std::shared_ptr<platform::RemoteSettings> remote;
};
