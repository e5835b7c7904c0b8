#pragma once
// What an app run is made of besides its scenes: the process-wide parts (device, sound, and the
// GL context with its renderers when there is a screen) and the per-start engine modules (input,
// physics, rendering, UI) that install() puts on every fresh engine. Graphics come in two kinds:
// a window for play, or an offscreen context that headless runs create only when a picture is
// asked for (screenshots), so plain headless runs and scenarios never touch GL.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/analytics_service.h"
#include "platform/core/engine.h"
#include "platform/host/services_settings.h"
#include "platform/render/graphics_context.h"

namespace platform {

class AdJournal;
struct AdsScript;
class AnalyticsRecorder;
struct ConsentScript;
class AudioMixer;
class DeviceService;
class InputModule;
class OverlayModule;
struct RemoteScript;
class UiModule;
class RenderModule;
struct Graphics;

/// The version the testers' panel shows in its corner.
inline constexpr const char* kVersionText = "version 1.0";

struct RuntimeOptions {
    std::filesystem::path assetsDir;  ///< fonts and data files
    bool window = false;              ///< open a window now (else graphics only on demand, offscreen)
    ContextOptions windowOptions;
    bool audioDevice = true;          ///< open the sound device (SDL_AUDIODRIVER picks it)
    bool offline = false;             ///< report no network whatever the machine has
    /// Where services keep their own files (the remote settings' saved values); empty: nowhere,
    /// they keep their state in memory for the run.
    std::filesystem::path dataDir;
    /// A services settings file given on the command line, applied over the shipped one and the
    /// data folder's; empty: none.
    std::filesystem::path servicesFile;
};

class Runtime {
public:
    Runtime(Log& log, RuntimeOptions options);
    ~Runtime();

    /// Puts this start's modules and services on a fresh engine.
    void install(Engine& engine);

    /// Creates offscreen graphics if there are none yet; false (and an error line) when no GL
    /// context can be had.
    bool ensureGraphics();
    Graphics* graphics() { return graphics_.get(); }
    DeviceService& device() { return *device_; }
    /// What the driver makes the remote-settings service do; shared by every start's service.
    RemoteScript& remoteScript() { return *remoteScript_; }
    /// What the driver makes the consent service do; shared by every start's service.
    ConsentScript& consentScript() { return *consentScript_; }
    /// What the driver makes the sandbox ad networks do; shared by every start's networks.
    AdsScript& adsScript() { return *adsScript_; }
    /// Every ad request and answer of the run, across starts.
    AdJournal& adJournal() { return *adJournal_; }
    const ServicesSettings& services() const { return services_; }

    /// Renders the engine's next frame into the back buffer and returns it (runs one frame).
    std::optional<Image> renderOneFrame(Engine& engine, double dt);
    /// From now on every frame of `engine` is drawn offscreen (benchmarks of the whole frame);
    /// false when no GL context can be had.
    bool drawEveryFrame(Engine& engine);

    /// The assets folder: $CARPARK_ASSETS, else the folder the build was made from.
    static std::filesystem::path defaultAssetsDir();

private:
    void attachGraphics(Engine& engine);
    void installRemoteSettings(Engine& engine);
    void installAnalytics(Engine& engine);
    void installConsent(Engine& engine, OverlayModule& overlay);
    void installPanel(Engine& engine, InputModule& input, OverlayModule& overlay);
    void installAds(Engine& engine, std::shared_ptr<OverlayModule> overlay);

    Log& log_;
    RuntimeOptions options_;
    std::shared_ptr<DeviceService> device_;
    std::shared_ptr<AnalyticsRecorder> analytics_;  // process-wide, like the log: events outlive restarts
    std::shared_ptr<RemoteScript> remoteScript_;   // process-wide: the driver's settings carry across starts
    std::shared_ptr<ConsentScript> consentScript_;  // the same for the consent service
    AnalyticsTotals analyticsTotals_;               // process-wide too: deliveries of every start
    std::shared_ptr<AdsScript> adsScript_;        // process-wide, like the remote script
    std::shared_ptr<AdJournal> adJournal_;        // process-wide, like the analytics recorder
    ServicesSettings services_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<Graphics> graphics_;
};

}  // namespace platform
