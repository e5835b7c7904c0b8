// Engine overhead: the cost of one frame with 1,000 live behaviours that each have a frame tick
// and 1,000 sequences waiting on game seconds, reported per live behaviour.

#include <benchmark/benchmark.h>

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

namespace {

using namespace platform;

struct Ticker : Behaviour {
    int ticks = 0;
    void onTick() override { ++ticks; }
};

Routine pulse(double period, int& beats) {
    for (;;) {
        co_await waitGameSeconds(period);
        ++beats;
    }
}

void FrameWithBehavioursAndSequences(benchmark::State& state) {
    const int count = int(state.range(0));
    Log log(false);
    Engine engine(log);
    ClassRegistry::global().define<Ticker>("Ticker");
    int beats = 0;
    engine.registerScene("bench", [&](Engine& e) {
        for (int i = 0; i < count; ++i) e.createObject("t").addComponent<Ticker>();
    });
    engine.startFirstScene("bench");
    engine.runFrame(1.0 / 60.0);
    // Each behaviour also owns one sequence with its own period, so resumptions spread over frames.
    int i = 0;
    engine.forEachObject([&](GameObject& o) {
        o.getComponent<Ticker>()->startSequence(pulse(0.5 + 0.001 * (i++ % 1000), beats));
    });
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    // Seconds per behaviour per frame (printed with an SI suffix: "12n" is 12 ns).
    state.counters["per_behaviour"] = benchmark::Counter(
        double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(beats);
}
BENCHMARK(FrameWithBehavioursAndSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
