// The overlay's cost while the sandbox's banner shows, on the renderer the machine has (the
// software renderer in CI): each frame clears, the overlay draws the banner strip (in full on the
// first frame, from its snapshot after that), and the GPU is
// waited for, against the same frame with the banner hidden (the overlay then draws nothing);
// the difference is the banner's cost. Also counted:
// the frames from a full-screen ad's show to the first frame that draws it (1 = the next frame).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/app_state_notifier.h"
#include "platform/ads/sandbox_primary.h"
#include "platform/input/input.h"
#include "platform/render/graphics_context.h"

namespace {

using namespace platform;

// Owns an offscreen GL context, the overlay drawing into it and a loaded bottom banner.
// Construction can stop early without a context, so callers ask ok() before using anything else.
struct BannerFrame {
    Log log{false};
    Engine engine{log};
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Renderer2D> renderer;
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<OverlayModule> overlay = std::make_shared<OverlayModule>(*input);
    std::shared_ptr<AppStateNotifier> appState = std::make_shared<AppStateNotifier>();
    AdsScript script;
    AdJournal journal;
    std::shared_ptr<AdSandbox> sandbox;
    std::shared_ptr<SandboxPrimaryNetwork> primary;
    std::shared_ptr<BannerView> banner;

    BannerFrame() {
        // Set before the context is created, since SDL picks its video driver when video starts;
        // the final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ContextOptions options;
        options.offscreen = true;
        // With vsync on, a frame's time could include waiting for the display's refresh.
        options.vsync = false;
        auto made = GraphicsContext::create(options);
        // Leaves the context, sandbox and banner null. The destructor still runs after this
        // return, which is why it tests the sandbox.
        if (!made) return;
        context = std::move(made.object);
        renderer = Renderer2D::create().object;
        const std::filesystem::path assets = CARPARK_ASSETS_DIR;
        AdSandbox::Parts parts{{},
                               script,
                               journal,
                               HouseCreatives::load(assets / "ads", log),
                               Font::load(assets / "fonts" / "DejaVuSans.ttf").object,
                               Font::load(assets / "fonts" / "DejaVuSans-Bold.ttf").object,
                               overlay,
                               nullptr};
        sandbox = std::make_shared<AdSandbox>(engine, std::move(parts));
        primary = std::make_shared<SandboxPrimaryNetwork>(sandbox, appState);
        input->setScreenSize(context->drawableSize());
        overlay->setRenderer(renderer.get());
        engine.addModule(*input);
        engine.addModule(*sandbox);
        engine.addModule(*overlay);
        // The scene is empty, so no game objects add work to the frames.
        engine.registerScene("empty", [](Engine&) {});
        engine.startFirstScene("empty");
        // The banner is asked for at a quarter of the drawable's width: 1280 pixels would give
        // 320.
        banner = primary->createBanner(kTestBannerId, AdSize::anchoredAdaptive(context->drawableSize().x / 4),
                                       AdPosition::Bottom);
        banner->loadAd({});
        // Forty frames, about 0.67 game seconds, let the load finish; ok() checks the outcome.
        for (int i = 0; i < 40; ++i) engine.runFrame(1.0 / 60);
    }
    ~BannerFrame() {
        // The banner and the network go before the sandbox they work with, and modules leave the
        // engine before their owners release them. The renderer is freed here while the context, a
        // member destroyed after this body, still exists.
        banner.reset();
        primary.reset();
        if (sandbox) engine.removeModule(*sandbox);
        engine.removeModule(*overlay);
        engine.removeModule(*input);
        sandbox.reset();
        renderer.reset();
    }
    // The context is tested first, so the null banner of a failed setup is not dereferenced.
    bool ok(benchmark::State& state) {
        if (!context || !banner->visible()) state.SkipWithError("no GL context, or the banner did not load");
        return context && banner->visible();
    }
};

void OverlayWithBanner(benchmark::State& state) {
    BannerFrame f;
    if (!f.ok(state)) return;
    // Argument 1 keeps the banner and 0 hides it. Hiding comes after ok(), which requires a
    // visible banner.
    if (!state.range(0)) f.banner->hide();
    for (auto _ : state) {
        f.context->clear({0.5f, 0.6f, 0.7f, 1.0f});
        // The overlay is drawn directly instead of through runFrame, keeping module and scene
        // updates out of the time.
        f.overlay->render(f.engine);
        // GL calls may return before the GPU has done the work; without this wait the loop could
        // time only their submission.
        f.context->finish();
    }
    // The draw call count is read once, after the timed loop.
    state.SetLabel(std::string(state.range(0) ? "banner shown" : "banner hidden") + ", " +
                   std::to_string(f.renderer->stats().batches) + " draw calls");
}
BENCHMARK(OverlayWithBanner)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void FullScreenAdFramesToShow(benchmark::State& state) {
    BannerFrame f;
    if (!f.ok(state)) return;
    double frames = 0;
    for (auto _ : state) {
        std::shared_ptr<FullScreenAd> ad;
        // The callback fills the local pointer, and frames run until it is set. This loading is
        // inside the timed stretch, so the result to read is the frames counter, not the
        // milliseconds.
        f.primary->loadInterstitial(kTestInterstitialId, {},
                                    [&](std::shared_ptr<FullScreenAd> a, auto) { ad = a; });
        while (!ad) f.engine.runFrame(1.0 / 60);
        ad->show();
        int n = 0;
        // The count starts at 1 for the first frame after show(). Being on screen is not enough:
        // the renderer must also report ten quads. If the first frame had the ad up but only 3
        // quads, a second would run and n would be 2.
        do {
            f.engine.runFrame(1.0 / 60);
            ++n;
        } while (!f.sandbox->fullScreenOnScreen() || f.renderer->stats().quads < 10);
        // Overwritten on each pass, so the counter reports the last iteration, not an average.
        frames = n;
        state.PauseTiming();
        // Removes the ad, untimed, so the next pass does not begin with this one on screen.
        f.sandbox->dropFullScreen(ad.get());
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(FullScreenAdFramesToShow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
