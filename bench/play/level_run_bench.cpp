// A whole level run of the play scene, headless at 60 Hz with the autopilot driving: the median
// cost of a frame, the share of it spent in the physics world's own steps (measured in the same
// run), and the process's peak memory. With --render, also a frame of the level rendered at
// 1280 x 720 offscreen.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "platform/host/app_host.h"
#include "platform/host/graphics.h"
#include "platform/host/runtime.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/game_scenes.h"

namespace {

using namespace platform;

struct PlayRun {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<AppHost> host;

    PlayRun(const char* mode, int level) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-play-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        HostOptions o;
        o.dataDir = dir;
        o.firstScene = scenes::firstScene();
        o.echoLog = false;
        host = std::make_unique<AppHost>(o, [this](Engine& e) {
            runtime->install(e);
            scenes::registerScenes(e);
        });
        RuntimeOptions ro;
        ro.assetsDir = Runtime::defaultAssetsDir();
        ro.audioDevice = false;
        runtime = std::make_unique<Runtime>(host->log(), ro);
        host->store().setString("modeName", mode);
        host->store().setInt("levelNo", level);
        host->store().setInt("carNo", 1);
        host->start(std::string("buspark"));
        for (int i = 0; i < 3; ++i) host->engine().runFrame(1.0 / 60);
    }
    ~PlayRun() {
        host.reset();
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
};

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void LevelRunFrame(benchmark::State& state) {
    PlayRun run("city", int(state.range(0)));
    Engine& engine = run.host->engine();
    auto* physics = engine.service<PhysicsModule>();
    CarController* car = engine.findObjectOfType<CarController>();
    DrivingRoute* route = engine.findObjectOfType<DrivingRoute>();
    if (!car || !route || !physics) {
        state.SkipWithError("the play scene did not build");
        return;
    }
    Autopilot pilot(route->points, car->settings, route->cruiseKmh, route->reverseKmh);
    double frameSeconds = 0.0, physicsBefore = physics->stepSeconds();
    long frames = 0;
    for (auto _ : state) {
        const Transform& t = car->transform();
        car->overrideControl = pilot.step(t.position(), t.rotation(), car->speedKmh(), 1.0f / 60.0f);
        auto t0 = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    double physicsSeconds = physics->stepSeconds() - physicsBefore;
    state.counters["physics_us_per_frame"] = physicsSeconds / double(frames) * 1e6;
    state.counters["ratio_to_physics"] = physicsSeconds > 0 ? frameSeconds / physicsSeconds : 0.0;
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
}
BENCHMARK(LevelRunFrame)->Arg(1)->Arg(2)->Arg(3)->Iterations(1200)->Unit(benchmark::kMicrosecond);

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
