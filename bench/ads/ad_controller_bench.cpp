// The ad controller's frame tick with every ad held: the banner, the medium rectangle, both
// interstitials, the rewarded video, the app-open and the native ad from the sandbox networks, and
// both video placements ready. The tick reads the device's reachability and finds nothing to do.

#include <benchmark/benchmark.h>

#include "ads/AdsManager.h"
#include "ads/register_ads.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/ads/app_state_notifier.h"
#include "platform/ads/sandbox_primary.h"
#include "platform/ads/sandbox_video.h"
#include "platform/core/class_registry.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/store/key_value_store.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"

namespace {

using namespace platform;

/// The controller with its tick callable from here.
struct TickedAds : AdsManager {
    using AdsManager::onTick;
};

// Puts together an engine, the sandbox networks and one controller, then runs frames until the
// loads have had time to finish. The benchmark library may call the function more than once while
// it settles on an iteration count, so this whole setup can be built several times in one process.
struct AllLoaded {
    // Members initialise in declaration order: the log comes before the engine and device that
    // take it, and the input before the overlay built on it.
    Log log{false};
    Engine engine{log};
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<OverlayModule> overlay = std::make_shared<OverlayModule>(*input);
    std::shared_ptr<AppStateNotifier> appState = std::make_shared<AppStateNotifier>();
    std::shared_ptr<DeviceService> device = std::make_shared<DeviceService>(log);
    AdsScript script;
    AdJournal journal;
    std::shared_ptr<AdSandbox> sandbox;
    // Borrowed from the scene's object; null until the Loading builder has run.
    TickedAds* ads = nullptr;

    AllLoaded() {
        registerAds();
        registerServices();
        // The scene adds the derived type, so it gets its own registry entry before the scene is
        // built.
        ClassRegistry::global().define<TickedAds>("TickedAds");
        // A fixed answer keeps the tick's path independent of the machine's real network.
        device->overrideReachability(Reachability::ViaLocalNetwork);
        engine.setService<DeviceService>(device);
        engine.setService<KeyValueStore>(std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory()));
        engine.setService<InputModule>(input);
        engine.addModule(*input);
        // The two null entries are the font slots; this setup has no renderer and draws no ad.
        AdSandbox::Parts parts{
            {},      script,
            journal, HouseCreatives::load(std::filesystem::path(CARPARK_ASSETS_DIR) / "ads", log),
            nullptr, nullptr,
            overlay, device.get()};
        sandbox = std::make_shared<AdSandbox>(engine, std::move(parts));
        engine.addModule(*sandbox);
        engine.setService<PrimaryAdNetwork>(std::make_shared<SandboxPrimaryNetwork>(sandbox, appState));
        engine.setService<VideoAdNetwork>(std::make_shared<SandboxVideoNetwork>(sandbox));
        // The builder captures this, so it has to be registered, and this object has to stay in
        // place, before the first scene starts.
        engine.registerScene("Loading", [this](Engine& e) {
            ads = &e.createObject("Ads").addComponent<TickedAds>();
            ads->testMode = ads->useMediumRectBanner = ads->useNativeAd = ads->useAppOpenAd = true;
            ads->UnityAdId = "5802731";
            GameObject& o = e.createObject("Remote");
            auto& remote = o.addComponent<FirebaseManager>();
            // The settings are written by hand and the fetched flag is raised below, so the
            // controller finds them without a fetch.
            remote.setEnabled(false);
            for (bool* b : {&remote.admobAds, &remote.adaptivebannerad, &remote.isinterstitialAd,
                            &remote.istaptostart, &remote.isMediumRectBanner, &remote.isAppOpenAd})
                *b = true;
            FirebaseManager::Instance = &remote;
            FirebaseManager::isVariablesFetched = true;
        });
        engine.startFirstScene("Loading");
        // 300 frames of 1/60 s make five game seconds for the loads; everyAdHeld() then tells
        // whether that was enough.
        for (int i = 0; i < 60 * 5; ++i) engine.runFrame(1.0 / 60.0);
    }
    // The null test comes first, so a scene that made no controller gives false.
    bool everyAdHeld() const {
        return ads && ads->bannerAd && ads->mediumBannerAd && ads->admobInterstitialAd &&
               ads->admobInterstitialAdOneTimeShow && ads->rewardVideoAd && ads->appOpenAd && ads->nativeAd &&
               ads->isUnityInterstitialReady && ads->isUnityRewardedReady;
    }
};

void BM_AdControllerTickEveryAdLoaded(benchmark::State& state) {
    AllLoaded app;
    // Checked before timing, because a missing ad could send the tick down another path.
    if (!app.everyAdHeld()) {
        state.SkipWithError("not every ad was loaded");
        return;
    }
    for (auto _ : state) {
        // Called directly, so the rest of an engine frame is not in the figure.
        app.ads->onTick();
        benchmark::DoNotOptimize(AdsManager::isNetConnected);
    }
}
BENCHMARK(BM_AdControllerTickEveryAdLoaded);

}  // namespace

BENCHMARK_MAIN();
