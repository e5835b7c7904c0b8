// The menu scene "Main Menu": the median cost of the frame that builds it (the showroom with all
// fourteen car models, every screen, 60 level buttons and the panels), and a whole frame of it
// (showroom and UI, on the main menu and on the garage with its card) at 1280 x 720 offscreen
// beside a frame of the play scene's first city level in the same run, all waited for on the GPU.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "menu/MenuManager.h"
#include "platform/host/graphics.h"
#include "play_run.h"

namespace {

using namespace platform;
using bench::PlayRun;

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void MenuSceneBuild(benchmark::State& state) {
    PlayRun run("city", 1);  // the sound clips are made here, once per app start
    Engine& engine = run.host->engine();
    std::vector<double> seconds;
    for (auto _ : state) {
        engine.loadScene("Main Menu");
        auto t0 = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = median(seconds) * 1e3;
}
BENCHMARK(MenuSceneBuild)->Iterations(25)->Unit(benchmark::kMillisecond);

/// range(0): 0 the menu, 1 the play scene on city level 1, 2 the menu's garage.
void SceneRenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PlayRun run("city", 1);
    Engine& engine = run.host->engine();
    if (state.range(0) != 1) {
        engine.loadScene("Main Menu");
        engine.runFrame(1.0 / 60);
    }
    if (state.range(0) == 2) {
        MenuManager& mm = *MenuManager::instance;
        mm.menuPanel->setActive(false);
        mm.garagePanel->setActive(true);
        mm.nextCar();  // a car that is not owned: the buy controls and the lock show
    }
    if (!run.runtime->drawEveryFrame(engine)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Graphics* g = run.runtime->graphics();
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);  // shadow map and uploads settle
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        g->context->finish();
        g->context->present();
    }
}
BENCHMARK(SceneRenderFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
