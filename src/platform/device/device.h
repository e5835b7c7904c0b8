#pragma once
// The device as game code reaches it: Device::vibrate(), Device::reachability(),
// Device::openUrl(...), Device::quit(). DeviceService is the engine service behind it; it lives
// for the whole process so a reachability override (--offline, the driver's `net`) survives app
// restarts. Detection from the network interfaces happens once, when no override is set.

#include <optional>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/device/process_launcher.h"
#include "platform/device/quit_request.h"
#include "platform/device/reachability.h"
#include "platform/device/url_opener.h"
#include "platform/device/vibrator.h"

namespace platform {

class DeviceService {
public:
    DeviceService(Log& log, Launcher launcher = spawnProcess) : log_(log), vibrator_(log), launcher_(std::move(launcher)) {}

    /// The override if set, else what the machine's interfaces said at the first ask.
    Reachability reachability() {
        if (override_) return *override_;
        if (!detected_) detected_ = detectReachability();
        return *detected_;
    }
    void overrideReachability(std::optional<Reachability> r) { override_ = r; }
    void vibrate() { vibrator_.vibrate(); }
    /// Opens an http or https address in the browser; anything else is refused with an error line.
    bool openUrl(std::string_view url) { return platform::openUrl(url, log_, launcher_); }
    QuitRequest& quit() { return quit_; }

private:
    Log& log_;
    Vibrator vibrator_;
    Launcher launcher_;
    std::optional<Reachability> override_;
    std::optional<Reachability> detected_;
    QuitRequest quit_;
};

/// Static access for game code. In a run without a device service nothing vibrates, opens or
/// quits, and the network is unreachable; the first call logs that once.
struct Device {
    /// The running engine's device, or nullptr.
    static DeviceService* get() { return Engine::current().serviceFor<DeviceService>("device"); }
    static void vibrate() {
        if (auto* d = get()) d->vibrate();
    }
    static Reachability reachability() {
        auto* d = get();
        return d ? d->reachability() : Reachability::NotReachable;
    }
    static bool openUrl(std::string_view url) {
        auto* d = get();
        return d && d->openUrl(url);
    }
    static void quit() {
        if (auto* d = get()) d->quit().request();
    }
};

}  // namespace platform
