// The garage's paint: a whole garage frame at 1280 x 720 offscreen with the swatch bar open beside
// the same garage with it closed (eight round swatches with shadows and a ring are overdraw a
// software renderer pays for), and the cost of one swatch tap's repaint of the car on show.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "menu/CarSpecs.h"
#include "menu/MenuManager.h"
#include "platform/host/graphics.h"
#include "play_run.h"

namespace {

using namespace platform;
using bench::PlayRun;

CarSpecs& openGarage(Engine& engine) {
    engine.loadScene("Main Menu");
    engine.runFrame(1.0 / 60);
    MenuManager& mm = *MenuManager::instance;
    mm.menuPanel->setActive(false);
    mm.garagePanel->setActive(true);
    return *engine.findPath("CarSpecs")->getComponent<CarSpecs>();
}

/// range(0): 0 the garage with the paint bar closed, 1 with it open.
void GarageFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PlayRun run("city", 1);
    Engine& engine = run.host->engine();
    CarSpecs& specs = openGarage(engine);
    if (state.range(0) == 1) specs.Color();
    if (!run.runtime->drawEveryFrame(engine)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Graphics* g = run.runtime->graphics();
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        g->context->finish();
        g->context->present();
    }
}
BENCHMARK(GarageFrame)->Arg(0)->Arg(1)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void SwatchTap(benchmark::State& state) {
    PlayRun run("city", 1);
    CarSpecs& specs = openGarage(run.host->engine());
    int n = 0;
    for (auto _ : state) specs.colorSelect(n++ % 8);
    if (run.host->store().getInt("car1color") != (n - 1) % 8) state.SkipWithError("the swatch was not stored");
}
BENCHMARK(SwatchTap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
