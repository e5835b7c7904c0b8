// Cost of one physics step and of one 1/60 s frame (the fixed steps that fall in it) in a car
// park, on our layer and on bare Bullet; their ratio is the layer's overhead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_scene.h"

namespace {

using namespace bench;

constexpr int kSettleSteps = 100;
constexpr double kFrame = 1.0 / 60.0;

template <typename World>
void perStep(benchmark::State& state) {
    const bool drives = state.range(0) != 0;
    World w(carPark());
    int n = 0;
    for (; n < kSettleSteps; ++n) w.step(n, drives);
    for (auto _ : state) w.step(n++, drives);
}

template <typename World>
void perFrame(benchmark::State& state) {
    const bool drives = state.range(0) != 0;
    World w(carPark());
    int n = 0;
    for (; n < kSettleSteps; ++n) w.step(n, drives);
    // Game and fixed time as the engine keeps them, in double.
    double gameTime = 0.0, fixedTime = 0.0;
    for (auto _ : state) {
        gameTime += kFrame;
        while (fixedTime + kStep <= gameTime) {
            w.step(n++, drives);
            fixedTime += kStep;
        }
    }
}

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Both worlds side by side, each step timed on its own and the order swapped every step, so a
// busy machine slows both alike; reports the median step of each (us) and their ratio. The
// second argument gives bare Bullet the same bounds refresh as our layer.
void Overhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool drives = state.range(0) != 0;
    LayerWorld layer(carPark());
    BareWorld bare(carPark(), state.range(1) != 0);
    int n = 0;
    for (; n < kSettleSteps; ++n) {
        layer.step(n, drives);
        bare.step(n, drives);
    }
    std::vector<double> layerUs, bareUs;
    const auto timed = [](auto& world, int step, bool drive, std::vector<double>& out) {
        const auto start = Clock::now();
        world.step(step, drive);
        out.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    };
    for (auto _ : state) {
        if (n % 2 == 0) {
            timed(layer, n, drives, layerUs);
            timed(bare, n, drives, bareUs);
        } else {
            timed(bare, n, drives, bareUs);
            timed(layer, n, drives, layerUs);
        }
        ++n;
    }
    const double l = median(layerUs), b = median(bareUs);
    state.counters["layer_us"] = l;
    state.counters["bare_us"] = b;
    state.counters["ratio"] = l / b;
}

void LayerStep(benchmark::State& s) {
    perStep<LayerWorld>(s);
}
void BareStep(benchmark::State& s) {
    perStep<BareWorld>(s);
}
void LayerFrame(benchmark::State& s) {
    perFrame<LayerWorld>(s);
}
void BareFrame(benchmark::State& s) {
    perFrame<BareWorld>(s);
}

// Argument: 0 = the car rests, 1 = it drives through the volumes.
BENCHMARK(LayerStep)->ArgName("drives")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStep)->ArgName("drives")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerFrame)->ArgName("drives")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareFrame)->ArgName("drives")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Overhead)
    ->ArgNames({"drives", "same_bounds"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
