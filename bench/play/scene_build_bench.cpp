// Building the play scene with every level of both modes (inactive ones included) and every car
// template, as a level start does: the median cost of the frame that swaps the scene in.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "play_run.h"

namespace {

using namespace platform;

void PlaySceneBuild(benchmark::State& state) {
    bench::PlayRun run("modern", 30);  // the sound clips are made here, once per app start
    Engine& engine = run.host->engine();
    std::vector<double> seconds;
    for (auto _ : state) {
        engine.loadScene("buspark");
        auto t0 = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + long(seconds.size() / 2), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
}
BENCHMARK(PlaySceneBuild)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
