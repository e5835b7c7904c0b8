/*
 * Builds the services an engine runs with, and renders its frames into a window or offscreen on
 * demand. The constructor makes what is shared by successive engines, such as the device service,
 * the mixer and, for a windowed run, the graphics. install then wires one fresh engine; its order
 * matters, because later steps look up services that earlier ones set. Graphics are kept once made
 * and are attached to an engine as its render module, for good in drawEveryFrame or for a single
 * picture in a headless renderOneFrame.
 */
#include "runtime.h"

#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/ads/ad_journal.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/ads/app_state_notifier.h"
#include "platform/ads/null_networks.h"
#include "platform/ads/sandbox_primary.h"
#include "platform/ads/sandbox_video.h"
#include "platform/analytics/analytics_recorder.h"
#include "platform/analytics/file_backend.h"
#include "platform/analytics/http_backend.h"
#include "platform/anim/animation_module.h"
#include "platform/audio/audio_source.h"
#include "platform/consent/local_consent.h"
#include "platform/core/assets.h"
#include "platform/device/device.h"
#include "platform/host/graphics.h"
#include "platform/host/services_panel_sections.h"
#include "platform/image/picture_service.h"
#include "platform/input/input.h"
#include "platform/physics/physics_module.h"
#include "platform/render/program_warmup.h"
#include "platform/remote/bundled_backend.h"
#include "platform/remote/remote_settings.h"
#include "platform/remote/unleash_backend.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/driving_input.h"

namespace platform {

namespace {
/// Every graphics part, or the first reason one could not be made.
std::unique_ptr<Graphics> makeGraphics(const ContextOptions& options, const std::filesystem::path& assets,
                                       std::string& error) {
    auto g = std::make_unique<Graphics>();
    auto ctx = GraphicsContext::create(options);
    // The comma expression stores the reason, then returns null. The parts made so far go with g,
    // whose destructor releases the context last.
    if (!ctx) return error = ctx.error, nullptr;
    g->context = std::move(ctx.object);
    auto r3 = Renderer3D::create();
    if (!r3) return error = r3.error, nullptr;
    g->renderer3d = std::move(r3.object);
    auto r2 = Renderer2D::create();
    if (!r2) return error = r2.error, nullptr;
    g->renderer2d = std::move(r2.object);
    auto regular = Font::load(assets / "fonts" / "DejaVuSans.ttf");
    if (!regular) return error = regular.error, nullptr;
    g->regular = std::move(regular.object);
    auto bold = Font::load(assets / "fonts" / "DejaVuSans-Bold.ttf");
    if (!bold) return error = bold.error, nullptr;
    g->bold = std::move(bold.object);
    // The cache and the drawer come last because they are built on the renderers and fonts. Those
    // live on the heap, so their addresses stay the same when g is returned.
    g->meshes = std::make_unique<MeshCache>(*g->renderer3d);
    g->drawer = std::make_unique<UiDrawer>(*g->renderer2d, *g->regular, *g->bold);
    return g;
}
}  // namespace

Runtime::Runtime(Log& log, RuntimeOptions options) : log_(log), options_(std::move(options)) {
    device_ = std::make_shared<DeviceService>(log_);
    // Set before any engine exists, so an offline run never starts with the network reported as
    // reachable.
    if (options_.offline) device_->overrideReachability(Reachability::NotReachable);
    analytics_ = std::make_shared<AnalyticsRecorder>(log_);
    remoteScript_ = std::make_shared<RemoteScript>();
    consentScript_ = std::make_shared<ConsentScript>();
    adsScript_ = std::make_shared<AdsScript>();
    adJournal_ = std::make_shared<AdJournal>();
    // The order is fixed: the shipped file, then the data folder's, then the one named in the
    // options. The last two join the list only when their paths are set.
    std::vector<std::filesystem::path> servicesFiles = {options_.assetsDir / "services" / "services.json"};
    if (!options_.dataDir.empty()) servicesFiles.push_back(options_.dataDir / "services.json");
    if (!options_.servicesFile.empty()) servicesFiles.push_back(options_.servicesFile);
    services_ = loadServicesSettings(servicesFiles, log_);
    MixerSettings mix;
    mix.openDevice = options_.audioDevice;
    mixer_ = std::make_unique<AudioMixer>(log_, mix);
    if (options_.window) {
        std::string error;
        graphics_ = makeGraphics(options_.windowOptions, options_.assetsDir, error);
        // A failed window does not end the run: graphics_ stays null, install attaches nothing,
        // and ensureGraphics can still try an offscreen context later.
        if (!graphics_) log_.error("no window: " + error);
    }
}

Runtime::~Runtime() = default;

std::filesystem::path Runtime::defaultAssetsDir() {
    if (const char* dir = std::getenv("CARPARK_ASSETS"); dir && *dir) return dir;
    return CARPARK_SOURCE_ASSETS;
}

// Reuses whatever graphics exist, a window's included. After a failure graphics_ is still null, so
// the next call tries again.
bool Runtime::ensureGraphics() {
    if (graphics_) return true;
    // A copy, so the stored window options stay unchanged.
    ContextOptions o = options_.windowOptions;
    o.offscreen = true;
    o.vsync = false;
    std::string error;
    graphics_ = makeGraphics(o, options_.assetsDir, error);
    if (!graphics_) log_.error("cannot render offscreen: " + error);
    return graphics_ != nullptr;
}

// Expects a fresh engine. Input, physics, UI and the like are made anew each time, while the
// device service, analytics recorder and mixer come from the Runtime and carry over from one
// engine to the next.
void Runtime::install(Engine& engine) {
    // Made first because driving, the UI and the overlays are constructed with a reference to it.
    auto input = std::make_shared<InputModule>();
    auto driving = std::make_shared<DrivingInput>(*input);
    auto physics = std::make_shared<PhysicsModule>(log_);
    auto ui = std::make_shared<UiModule>(*input);
    auto overlay = std::make_shared<OverlayModule>(*input);
    auto animation = std::make_shared<AnimationModule>();
    engine.setService<InputModule>(input);
    engine.setService<DrivingInput>(driving);
    engine.setService<AnimationModule>(animation);
    engine.setService<PhysicsModule>(physics);
    engine.setService<UiModule>(ui);
    engine.setService<OverlayModule>(overlay);
    engine.setService<DeviceService>(device_);
    engine.setService<AssetsDir>(std::make_shared<AssetsDir>(AssetsDir{options_.assetsDir}));
    engine.setService<AnalyticsRecorder>(analytics_);
    engine.setService<AudioService>(std::make_shared<AudioService>(*mixer_));
    installRemoteSettings(engine);
    installAnalytics(engine);
    // Downloaded pictures are kept in the data folder only; without one nothing is kept.
    engine.setService<PictureService>(std::make_shared<PictureService>(
        engine.mainThread(), log_, options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "pictures"));
    installAds(engine, overlay);
    // The engine orders modules by their layers: input, the player's driving, physics,
    // animation, 3D, the UI, overlays.
    engine.addModule(*input);
    engine.addModule(*driving);
    engine.addModule(*physics);
    engine.addModule(*animation);
    engine.addModule(*ui);
    engine.addModule(*overlay);
    // Needs installAnalytics to have run, since it looks up that service to apply the user's
    // decision.
    installConsent(engine, *overlay);
    // Comes after the remote settings and analytics, because the panel gets a section only for a
    // service it finds.
    installPanel(engine, *input, *overlay);
    // Both conditions count: a headless run may still hold an offscreen context from an earlier
    // picture, and its new engine must not start drawing because of that.
    if (graphics_ && options_.window) attachGraphics(engine);
    // Without a window the configured size stands in, so input has a screen size before anything
    // is rendered. Drawing later replaces it with the context's real size.
    input->setScreenSize(graphics_ && options_.window ? graphics_->context->drawableSize() : glm::ivec2(options_.windowOptions.width, options_.windowOptions.height));
}

void Runtime::installRemoteSettings(Engine& engine) {
    const RemoteServiceSettings& settings = services_.remote;
    std::unique_ptr<RemoteBackend> backend;
    if (settings.backend == "unleash") {
        // The address is logged so a tester sees which server answers; the token never is.
        log_.info("remote settings: the unleash server at " + settings.address);
        backend = std::make_unique<UnleashBackend>(UnleashSettings{settings.address, settings.token},
                                                   std::make_shared<HttpClient>(engine.mainThread(), log_));
    } else {
        // Every backend name other than unleash ends up here, with the settings shipped in the
        // assets.
        backend = std::make_unique<BundledBackend>(options_.assetsDir / "services" / "remote-settings.json",
                                                   engine.mainThread());
    }
    RemoteCache cache(
        options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "remote-settings-state.json",
        log_);
    auto remote = std::make_shared<RemoteSettings>(std::move(backend), std::move(cache), engine.clock(),
                                                   engine.mainThread(), log_, remoteScript_);
    engine.setService<RemoteSettings>(remote);
    engine.addModule(*remote);
}

void Runtime::installAnalytics(Engine& engine) {
    // Without a data folder there is nowhere to keep a queue: events stay in the journal.
    if (options_.dataDir.empty()) return;
    const AnalyticsServiceSettings& settings = services_.analytics;
    const std::filesystem::path folder = options_.dataDir / "analytics";
    std::unique_ptr<AnalyticsBackend> backend;
    if (settings.backend == "http" && settings.address.empty())
        log_.error("analytics: the http backend has no address; events go to the file backend");
    if (settings.backend == "http" && !settings.address.empty()) {
        log_.info("analytics: batches go to the collector at " + settings.address);
        backend = std::make_unique<HttpBackend>(settings.address,
                                                std::make_shared<HttpClient>(engine.mainThread(), log_, 1));
    } else {
        // Reached for any backend name other than http, and for http without an address.
        backend = std::make_unique<FileBackend>(FileBackendSettings{folder}, log_);
    }
    AnalyticsEnvironment env;
    DeviceService* device = device_.get();
    // Reachability is read at each call, so a change during the run counts. The raw pointer relies
    // on the Runtime keeping device_ alive while the service runs.
    env.online = [device] { return device->reachability() != Reachability::NotReachable; };
    // Event times come from the clock the game sees (the driver's `clock` moves it), a local
    // date and time turned into Unix time; whole seconds are all it keeps.
    LocalClock* clock = &engine.clock();
    env.nowMs = [clock] {
        const DateTime t = clock->now();
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. A
        // tm_isdst of -1 lets mktime work out whether daylight saving applies on that date.
        local.tm_year = t.year - 1900, local.tm_mon = t.month - 1, local.tm_mday = t.day;
        local.tm_hour = t.hour, local.tm_min = t.minute, local.tm_sec = t.second, local.tm_isdst = -1;
        return int64_t(std::mktime(&local)) * 1000;
    };
    // A fresh id per app start: the collector tells runs apart by it and orders events within one.
    std::random_device entropy;
    // random_device yields 32-bit values, so two draws are joined, one in the upper half, to seed
    // the 64-bit generator.
    std::mt19937_64 bits((uint64_t(entropy()) << 32) ^ entropy());
    char session[17];
    // Sixteen zero-padded hex digits and the terminator fill the 17 characters exactly: 255
    // becomes 00000000000000ff.
    snprintf(session, sizeof session, "%016llx", static_cast<unsigned long long>(bits()));
    env.session = session;
    auto queue = AnalyticsQueue::open(folder / "queue.db", log_, AnalyticsSettings{}.queueCap);
    auto service = std::make_shared<AnalyticsService>(std::move(queue), std::move(backend), *analytics_,
                                                      analyticsTotals_, log_, std::move(env));
    engine.setService<AnalyticsService>(service);
    engine.addModule(*service);
}

void Runtime::installConsent(Engine& engine, OverlayModule& overlay) {
    ConsentRecord record(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "consent" / "decision.json",
                         log_);
    DeviceService* device = device_.get();
    auto consent = std::make_shared<LocalConsent>(services_.consent, std::move(record), engine.mainThread(),
                                                  engine.clock(), log_, consentScript_,
                                                  [device](const std::string& url) { device->openUrl(url); });
    // Analytics follows the user's decision from the first event of the run on.
    AnalyticsService* analytics = engine.service<AnalyticsService>();
    LocalConsent* service = consent.get();
    if (analytics) analytics->setCollecting(service->analyticsAllowed());
    // The listener holds a raw pointer to the consent service that stores it. A shared pointer
    // here would make the service own itself, and it would never be freed.
    consent->setDecisionListener([analytics, service] {
        if (analytics) analytics->setCollecting(service->analyticsAllowed());
    });
    engine.setService<ConsentService>(consent);
    // Also set under its concrete type, which attachGraphics needs to reach the view and give it
    // fonts.
    engine.setService<LocalConsent>(consent);
    engine.addModule(*consent);
    overlay.add(consent->view());
}

void Runtime::installPanel(Engine& engine, InputModule& input, OverlayModule& overlay) {
    auto panel = std::make_shared<ServicesPanel>(input, kVersionText);
    panel->addSection(connectionSection(*device_));
    if (auto* remote = engine.service<RemoteSettings>()) panel->addSection(remoteSettingsSection(*remote));
    if (auto* analytics = engine.service<AnalyticsService>()) panel->addSection(analyticsSection(*analytics, engine));
    engine.setService<ServicesPanel>(panel);
    engine.addModule(*panel);
    overlay.add(*panel);
}

void Runtime::installAds(Engine& engine, std::shared_ptr<OverlayModule> overlay) {
    auto appState = std::make_shared<AppStateNotifier>();
    // Set before the early return below, so the notifier exists with ads disabled too.
    engine.setService<AppStateNotifier>(appState);
    engine.addModule(*appState);
    SandboxSettings settings = loadSandboxSettings(options_.assetsDir / "services" / "ads.json", log_);
    if (!settings.enabled) {
        // The null networks fill the same two services as the sandbox, so a lookup finds a network
        // whether ads are enabled or not.
        engine.setService<PrimaryAdNetwork>(std::make_shared<NullPrimaryAdNetwork>(log_));
        engine.setService<VideoAdNetwork>(std::make_shared<NullVideoAdNetwork>(log_));
        return;
    }
    AdSandbox::Parts parts{std::move(settings), *adsScript_, *adJournal_,
                           HouseCreatives::load(options_.assetsDir / "ads", log_), nullptr, nullptr,
                           std::move(overlay), device_.get()};
    // Without its fonts the sandbox still fills and answers; it only draws nothing.
    auto regular = Font::load(options_.assetsDir / "fonts" / "DejaVuSans.ttf");
    auto bold = Font::load(options_.assetsDir / "fonts" / "DejaVuSans-Bold.ttf");
    // Both fonts or neither: if one file fails to load, the other is not handed over either.
    if (regular && bold) parts.regular = std::move(regular.object), parts.bold = std::move(bold.object);
    else log_.error("ads: no fonts for the creatives: " + regular.error + bold.error);
    auto sandbox = std::make_shared<AdSandbox>(engine, std::move(parts));
    engine.setService<AdSandbox>(sandbox);
    engine.addModule(*sandbox);
    // Both networks share one sandbox, so they act on the same ad state.
    engine.setService<PrimaryAdNetwork>(std::make_shared<SandboxPrimaryNetwork>(sandbox, appState));
    engine.setService<VideoAdNetwork>(std::make_shared<SandboxVideoNetwork>(sandbox));
}

// Requires graphics_ to be set. It does nothing on an engine that already has a RenderModule, so
// callers may repeat it. The UI, overlays, panel and consent view get borrowed pointers; graphics_
// remains the owner and must outlive their use.
void Runtime::attachGraphics(Engine& engine) {
    if (engine.service<RenderModule>()) return;
    auto render = std::make_shared<RenderModule>(*graphics_->context, *graphics_->renderer3d, *graphics_->meshes);
    engine.setService<RenderModule>(render);
    engine.addModule(*render);
    engine.setService<ProgramWarmup>(std::make_shared<ProgramWarmup>(*graphics_->renderer2d, *graphics_->renderer3d));
    if (auto* ui = engine.service<UiModule>()) ui->setDrawer(graphics_->drawer.get());
    if (auto* overlay = engine.service<OverlayModule>()) overlay->setRenderer(graphics_->renderer2d.get());
    if (auto* panel = engine.service<ServicesPanel>()) panel->setFont(graphics_->regular.get());
    if (auto* consent = engine.service<LocalConsent>())
        consent->view().setFonts(graphics_->regular.get(), graphics_->bold.get());
}

// Unlike renderOneFrame, this leaves the renderer attached, and a later renderOneFrame on the same
// engine then leaves it in place too.
bool Runtime::drawEveryFrame(Engine& engine) {
    if (!ensureGraphics()) return false;
    attachGraphics(engine);
    if (auto* input = engine.service<InputModule>()) input->setScreenSize(graphics_->context->drawableSize());
    return true;
}

std::optional<Image> Runtime::renderOneFrame(Engine& engine, double dt) {
    // Without graphics no frame runs, so a failed request does not advance the game.
    if (!ensureGraphics()) return std::nullopt;
    // Must be read before attachGraphics, which would make it true in every case. It tells a
    // renderer that was already there from one added just for this picture.
    bool attached = engine.service<RenderModule>() != nullptr;
    attachGraphics(engine);
    auto* input = engine.service<InputModule>();
    // Set before the frame, so that frame already works with the size of the picture.
    if (input) input->setScreenSize(graphics_->context->drawableSize());
    engine.runFrame(dt);
    // Pixels are read before present, because a buffer swap may leave the back buffer's contents
    // undefined.
    Image picture = graphics_->context->readPixels();
    if (!options_.window) graphics_->context->present();
    if (!attached && !options_.window) {
        // Headless runs draw only when asked: take the renderer off again.
        if (auto* render = engine.service<RenderModule>()) engine.removeModule(*render);
        // Cleared after the module is removed from the engine: addModule took just a reference,
        // and this service entry is what keeps the module alive.
        engine.setService<RenderModule>(nullptr);
        engine.setService<ProgramWarmup>(nullptr);
        // The panel and consent view keep their font pointers, which stay valid because graphics_
        // is not released here.
        if (auto* ui = engine.service<UiModule>()) ui->setDrawer(nullptr);
        if (auto* overlay = engine.service<OverlayModule>()) overlay->setRenderer(nullptr);
    }
    return picture;
}

}  // namespace platform
