// The autopilot over every level of both modes with car 1, headless at 60 Hz, as one app start
// plays them one after another (each start of a level builds the whole play scene again): the
// wall time of the whole tour, and the game time the slowest level takes.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/physics/physics_module.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "play_run.h"
#include "progress/keys.h"

namespace {

using namespace platform;

/// Drives the level now loaded until its finish is touched or `limit` seconds of game time pass;
/// returns the game seconds it took, or a negative number when the car never got there.
double driveToFinish(Engine& engine, double limit) {
    auto* physics = engine.service<PhysicsModule>();
    CarController* car = CarController::find(engine);
    DrivingRoute* route = engine.findObjectOfType<DrivingRoute>();
    if (!physics || !car || !route) return -1.0;
    Autopilot pilot(route->points, car->settings, route->cruiseKmh, route->reverseKmh);
    physics->clearTriggerLog();
    for (int frame = 0; frame < int(limit * 60); ++frame) {
        if (physics->triggerEntered(car->gameObject(), "finish")) return frame / 60.0;
        const Transform& t = car->transform();
        car->setScriptedControl(pilot.step(t.position(), t.rotation(), car->speedKmh(), 1.0f / 60.0f));
        engine.runFrame(1.0 / 60);
    }
    return -1.0;
}

void AllLevelsTour(benchmark::State& state) {
    bench::PlayRun run("city", 1);
    Engine& engine = run.host->engine();
    for (auto _ : state) {
        double slowest = 0.0;
        int parked = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (const char* mode : {"city", "modern"}) {
            for (int level = 1; level <= progress::kLevelsPerMode; ++level) {
                run.host->store().setString(progress::kModeName, mode);
                run.host->store().setInt(progress::kLevelNo, level);
                engine.loadScene("buspark");
                engine.runFrame(1.0 / 60);  // the scene is swapped in
                engine.runFrame(1.0 / 60);  // the car is placed
                const double took = driveToFinish(engine, 90.0);
                if (took >= 0) ++parked;
                slowest = std::max(slowest, took);
            }
        }
        state.counters["wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["parked"] = parked;
        state.counters["slowest_game_s"] = slowest;
    }
}
BENCHMARK(AllLevelsTour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
