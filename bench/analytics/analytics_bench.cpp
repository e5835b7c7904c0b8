// The analytics service on the frame: what one LogCustomEvent costs the game (the durable write
// waits for the frame's commit), and what a frame's commit of ten events costs.
// Run: analytics_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/file_backend.h"
#include "platform/core/temp_folder.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"

using namespace platform;

namespace {

/// An engine with the analytics service over a real queue file and the file backend, and a
/// live FirebaseManager. The log keeps its lines in memory only (no terminal, no file).
struct Rig {
    Rig() : journal(log) {
        AnalyticsEnvironment env{[] { return true; }, [] { return int64_t(1766620800000); }, "bench"};
        service = std::make_shared<AnalyticsService>(
            AnalyticsQueue::open(folder.path() / "queue.db", log, AnalyticsSettings{}.queueCap),
            std::make_unique<FileBackend>(FileBackendSettings{folder.path() / "out"}, log), journal, totals,
            log, env);
        engine.setService<AnalyticsService>(service);
        registerServices();
        engine.registerScene("bench",
                             [](Engine& e) { e.createObject("Firebase").addComponent<FirebaseManager>(); });
        engine.startFirstScene("bench");
        engine.runFrame(0.0);
    }
    /// Between timed stretches: the frame's commit, a delivery, and the journal emptied.
    void settle() {
        service->flush(0.0);
        journal.clear();
    }

    TempFolder folder{"carpark-analytics-bench"};
    Log log{false};
    AnalyticsRecorder journal;
    AnalyticsTotals totals;
    Engine engine{log};
    std::shared_ptr<AnalyticsService> service;
};

void BM_LogCustomEvent(benchmark::State& state) {
    Rig rig;
    FirebaseManager& fm = *FirebaseManager::Instance;
    const std::string name = "City_Level_Start_12";
    int64_t events = 0;
    for (auto _ : state) {
        fm.LogCustomEvent(name);
        if (++events % 1000 == 0) {
            state.PauseTiming();
            rig.settle();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LogCustomEvent);

void BM_FrameCommitOfTenEvents(benchmark::State& state) {
    Rig rig;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i) rig.service->logEvent("Play_Button_Pressed");
        state.ResumeTiming();
        rig.service->commit();
        if (++frames % 100 == 0) {
            state.PauseTiming();
            rig.settle();  // deliveries keep the queue as short as a played session's
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameCommitOfTenEvents);

}  // namespace

BENCHMARK_MAIN();
