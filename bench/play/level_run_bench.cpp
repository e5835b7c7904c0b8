// A whole level run of the play scene, headless at 60 Hz with the autopilot driving: the median
// cost of a frame, the share of it spent in the physics world's own steps (measured in the same
// run), and the process's peak memory. With --render, also a frame of the level rendered at
// 1280 x 720 offscreen.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdlib>

#include "platform/host/graphics.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "play/GameManager.h"
#include "play_run.h"

namespace {

using namespace platform;
using bench::PlayRun;

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// One whole run of a level: the autopilot drives the reference route into the bay, then the
// frames go on through the celebration until the complete panel is up. Each benchmark
// iteration is one frame; the run restarts when it is over.
void LevelRunFrame(benchmark::State& state) {
    const char* mode = state.range(0) == 0 ? "city" : "modern";
    const int level = int(state.range(1));
    std::vector<double> frameTimes, physicsTimes;
    auto run = std::make_unique<PlayRun>(mode, level);
    auto setUp = [&](PlayRun& r) -> bool {
        Engine& engine = r.host->engine();
        return engine.service<PhysicsModule>() && engine.findObjectOfType<CarController>() &&
               engine.findObjectOfType<DrivingRoute>() && engine.findObjectOfType<GameManager>();
    };
    if (!setUp(*run)) {
        state.SkipWithError("the play scene did not build");
        return;
    }
    auto pilotFor = [](PlayRun& r) {
        Engine& engine = r.host->engine();
        CarController* car = engine.findObjectOfType<CarController>();
        DrivingRoute* route = engine.findObjectOfType<DrivingRoute>();
        return Autopilot(route->points, car->settings, route->cruiseKmh, route->reverseKmh);
    };
    Autopilot pilot = pilotFor(*run);
    for (auto _ : state) {
        Engine& engine = run->host->engine();
        auto* physics = engine.service<PhysicsModule>();
        GameManager* gm = engine.findObjectOfType<GameManager>();
        GameObject* panel = gm ? gm->completePanel.get() : nullptr;
        if (panel && panel->activeSelf()) {
            state.PauseTiming();
            run = std::make_unique<PlayRun>(mode, level);
            pilot = pilotFor(*run);
            state.ResumeTiming();
            continue;
        }
        if (CarController* car = CarController::find()) {
            const Transform& t = car->transform();
            car->overrideControl = pilot.step(t.position(), t.rotation(), car->speedKmh(), 1.0f / 60.0f);
        }
        const double physicsBefore = physics->stepSeconds();
        auto t0 = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60);
        frameTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        physicsTimes.push_back(physics->stepSeconds() - physicsBefore);
    }
    const double frame = median(frameTimes), step = median(physicsTimes);
    state.counters["frame_median_us"] = frame * 1e6;
    state.counters["physics_median_us"] = step * 1e6;
    state.counters["ratio_to_physics"] = step > 0 ? frame / step : 0.0;
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
}
BENCHMARK(LevelRunFrame)
    ->ArgsProduct({{0, 1}, {1, 2, 3}})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// A whole frame of a busy level drawn offscreen (simulation, 3D and UI), waited for on the GPU.
void LevelRenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PlayRun run("modern", 2);
    Engine& engine = run.host->engine();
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
BENCHMARK(LevelRenderFrame)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
