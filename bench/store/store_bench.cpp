// The store's two hot paths: reads, which behaviours do many times a frame, and the end-of-frame
// commit of a few writes to a real file.
// Run: store_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/temp_folder.h"
#include "platform/store/key_value_store.h"

namespace {

// A store shaped like a played game: about 60 keys of all three types.
void fillLikeAGame(platform::KeyValueStore& store) {
    store.setInt("playerCoins", 1000);
    store.setInt("cityCompLevels", 12);
    store.setInt("modernCompLevels", 4);
    store.setString("modeName", "city");
    store.setFloat("Vol", 0.8f);
    for (int car = 1; car <= 14; ++car) {
        store.setInt("unlockcarno" + std::to_string(car), 1);
        store.setInt("totalVideosToUnlockCar" + std::to_string(car), car < 7 ? 2 : 3);
        store.setInt("videosLeftToUnlockCar" + std::to_string(car), 1);
    }
}

void BM_ReadExistingKey(benchmark::State& state) {
    auto store = platform::KeyValueStore::inMemory();
    fillLikeAGame(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("cityCompLevels"));
}
BENCHMARK(BM_ReadExistingKey);

void BM_FrameOfTenWritesThenCommit(benchmark::State& state) {
    platform::TempFolder folder("carpark-store-bench");
    platform::Log log(false);
    auto store = platform::KeyValueStore::open(folder.path() / "save.db", log);
    fillLikeAGame(*store);
    store->commit();
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 10; ++i)
            store->setInt("videosLeftToUnlockCar" + std::to_string(i + 1), frame + i);
        benchmark::DoNotOptimize(store->commit());
    }
    if (!store->persistent() || !log.lines().empty()) state.SkipWithError("the store did not open its file");
}
BENCHMARK(BM_FrameOfTenWritesThenCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
