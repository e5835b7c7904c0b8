// A whole level run of the play scene, headless at 60 Hz with the autopilot driving (or a run
// through city 1's cones knocking them over): the median cost of a frame, the share of it spent
// in the physics world's own steps (measured in the same run), and the process's peak memory. With --render, also a frame of the level rendered at
// 1280 x 720 offscreen.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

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

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// How the car is driven in a run: the control for frame `frame` of it.
using Driver = std::function<CarControl(CarController& car, int frame)>;

// Whole runs of a level on fresh app starts, each for at most `frames` frames and ending early
// when the complete panel is up; the medians are over every frame of every run.
void measureRuns(benchmark::State& state, const char* mode, int level, int frames,
                 const std::function<Driver(Engine&)>& makeDriver) {
    std::vector<double> frameTimes, physicsTimes;
    long runs = 0, conesMoved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<PlayRun>(mode, level);
        Engine& engine = run->host->engine();
        auto* physics = engine.service<PhysicsModule>();
        if (physics) physics->timeSteps = true;
        GameManager* gm = engine.findObjectOfType<GameManager>();
        Driver drive = physics && gm && CarController::find(engine) ? makeDriver(engine) : Driver();
        if (!drive) {
            state.ResumeTiming();
            state.SkipWithError("the play scene did not build");
            return;
        }
        std::vector<glm::vec3> coneStarts;  // to count the cones the run knocked about
        engine.forEachObject([&](GameObject& o) {
            if (o.name() == "Cone") coneStarts.push_back(o.transform().position());
        });
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            GameObject* panel = gm->completePanel.get();
            if (panel && panel->activeSelf()) break;
            if (CarController* c = CarController::find(engine)) c->setScriptedControl(drive(*c, frame));
            const double physicsBefore = physics->stepSeconds();
            auto t0 = std::chrono::steady_clock::now();
            engine.runFrame(1.0 / 60);
            frameTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            physicsTimes.push_back(physics->stepSeconds() - physicsBefore);
        }
        ++runs;
        state.PauseTiming();  // the app's shutdown is not part of the run
        size_t cone = 0;
        engine.forEachObject([&](GameObject& o) {
            if (o.name() != "Cone" || cone >= coneStarts.size()) return;
            if (glm::length(o.transform().position() - coneStarts[cone++]) > 0.3f) ++conesMoved;
        });
        run.reset();
        state.ResumeTiming();
    }
    const double frame = median(frameTimes), step = median(physicsTimes);
    state.counters["frames_per_run"] = double(frameTimes.size()) / double(std::max(1L, runs));
    state.counters["frame_median_us"] = frame * 1e6;
    state.counters["physics_median_us"] = step * 1e6;
    state.counters["ratio_to_physics"] = step > 0 ? frame / step : 0.0;
    state.counters["peak_MB"] = double(peakKilobytes()) / 1024.0;
    state.counters["cones_moved_per_run"] = double(conesMoved) / double(std::max(1L, runs));
}

// The autopilot drives the reference route into the bay, then the frames go on through the
// celebration until the complete panel is up.
void LevelRunFrame(benchmark::State& state) {
    measureRuns(state, state.range(0) == 0 ? "city" : "modern", int(state.range(1)), 120 * 60, [](Engine& engine) -> Driver {
        DrivingRoute* route = engine.findObjectOfType<DrivingRoute>();
        if (!route) return {};
        auto pilot = std::make_shared<Autopilot>(route->points, CarController::find(engine)->settings, route->cruiseKmh,
                                                 route->reverseKmh);
        return [pilot](CarController& c, int) {
            const Transform& t = c.transform();
            return pilot->step(t.position(), t.rotation(), c.speedKmh(), 1.0f / 60.0f);
        };
    });
}
BENCHMARK(LevelRunFrame)
    ->ArgsProduct({{0, 1}, {1, 2, 3}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// City 1's lane of cones driven into, one standing cone after another, so that the car knocks
// them over and they roll about: 8 s of frames, whatever the contacts (the car freezes at the
// limit, the cones go on).
void ConeRunFrame(benchmark::State& state) {
    measureRuns(state, "city", 1, 8 * 60, [](Engine& engine) -> Driver {
        std::vector<Handle<GameObject>> cones;
        engine.forEachObject([&](GameObject& o) {
            if (o.name() == "Cone" && o.activeInHierarchy()) cones.emplace_back(&o);
        });
        auto reached = std::make_shared<std::vector<bool>>(cones.size(), false);
        return [cones, reached](CarController& car, int) {
            // Aims at the nearest cone not yet reached; one pushed along counts as reached.
            const Transform& at = car.transform();
            const GameObject* aim = nullptr;
            float nearest = 1e9f;
            for (size_t i = 0; i < cones.size(); ++i) {
                const GameObject* o = cones[i].get();
                if (!o || (*reached)[i]) continue;
                const float d = glm::length(o->transform().position() - at.position());
                if (d < 2.6f) (*reached)[i] = true;
                else if (d < nearest) nearest = d, aim = o;
            }
            CarControl c;
            c.throttle = 0.8f;
            if (aim) {
                const glm::vec3 to = glm::inverse(at.rotation()) * (aim->transform().position() - at.position());
                c.steer = std::clamp(2.0f * std::atan2(to.x, to.z), -1.0f, 1.0f);
            }
            return c;
        };
    });
}
BENCHMARK(ConeRunFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// A whole frame of the busiest level of each mode (the most elements in its file: modern 19 and
// city 30) drawn offscreen (simulation, 3D and UI), waited for on the GPU; also the CPU time of
// the whole process per frame.
void LevelRenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PlayRun run(state.range(0) == 0 ? "city" : "modern", int(state.range(1)));
    Engine& engine = run.host->engine();
    if (!run.runtime->drawEveryFrame(engine)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Graphics* g = run.runtime->graphics();
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);  // shadow map and uploads settle
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        g->context->finish();
        g->context->present();
    }
    // The software rasteriser's threads included: steadier than the wall clock on a busy machine.
    state.counters["process_cpu_ms"] =
        (processCpuSeconds() - cpuBefore) * 1e3 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(LevelRenderFrame)->Args({1, 19})->Args({0, 30})->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
