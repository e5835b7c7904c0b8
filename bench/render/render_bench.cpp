// Frame time of a busy game frame at 1280x720 on whatever GL the machine has (llvmpipe in CI):
// 500 props with sun shadows plus a 50-element HUD, each frame waited for with glFinish so the
// time is the GPU's too. Reports the mean (benchmark's time) and the median and 90th percentile
// of single frames as counters, in milliseconds, and the CPU time the whole process spent per
// frame (on a software rasteriser, the work of all its threads: steadier than the wall clock on
// a busy machine).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench_frame.h"

namespace {

using render_bench::BenchFrame;
using render_bench::FrameSettings;

double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One frame set-up per sample count, kept across benchmarks (making a context takes a while);
// only one context lives at a time.
BenchFrame& frameWith(int samples) {
    static std::unique_ptr<BenchFrame> frame;
    static int current = 0;
    if (!frame || current != samples) {
        frame.reset();
        frame = std::make_unique<BenchFrame>(samples);
        current = samples;
    }
    return *frame;
}

void runFrames(benchmark::State& state, int samples, const FrameSettings& settings) {
    BenchFrame& frame = frameWith(samples);
    if (!frame.error().empty()) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    frame.draw(settings);  // first frame uploads glyphs and sizes buffers
    std::vector<double> milliseconds;
    const double cpuStart = processCpuMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame.draw(settings);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpuPerFrame =
        (processCpuMilliseconds() - cpuStart) / static_cast<double>(milliseconds.size());
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["frame_median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["frame_p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["msaa"] = frame.samples();
}

// The game's frame as the game makes it: automatic multisampling (none on a software
// rasteriser), the default 1024 shadow map, 20 of the 500 props moving, scene and HUD.
void BM_GameFrame(benchmark::State& state) {
    runFrames(state, -1, {});
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame read back into memory, as `--screenshot` does.
void BM_GameFrameReadBack(benchmark::State& state) {
    FrameSettings settings;
    settings.readBack = true;
    runFrames(state, -1, settings);
}
BENCHMARK(BM_GameFrameReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every prop moving: no shadow can be reused from the last frame (the worst case).
void BM_GameFrameAllMoving(benchmark::State& state) {
    FrameSettings settings;
    settings.moving = 500;
    runFrames(state, -1, settings);
}
BENCHMARK(BM_GameFrameAllMoving)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shadow map sizes (0 = no shadows): what shadows cost.
void BM_ShadowMapSize(benchmark::State& state) {
    FrameSettings settings;
    settings.shadowMap = static_cast<int>(state.range(0));
    runFrames(state, -1, settings);
}
BENCHMARK(BM_ShadowMapSize)
    ->Arg(0)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// With 4x multisampling forced on: what anti-aliasing costs here.
void BM_GameFrameMsaa4(benchmark::State& state) {
    runFrames(state, 4, {});
}
BENCHMARK(BM_GameFrameMsaa4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts alone.
void BM_SceneOnly(benchmark::State& state) {
    FrameSettings settings;
    settings.hud = false;
    runFrames(state, -1, settings);
}
BENCHMARK(BM_SceneOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HudOnly(benchmark::State& state) {
    FrameSettings settings;
    settings.scene = false;
    runFrames(state, -1, settings);
}
BENCHMARK(BM_HudOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
