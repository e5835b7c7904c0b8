// The garage: what its fourteen car models cost in memory over the same menu with an empty
// garage (heap in use and resident memory, the models drawn once each so their meshes are on the
// GPU, which llvmpipe keeps in the process), and one switch of the car on show (the arrow's model
// swap and buy-control labels, then the card's name, status and bars).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "menu/MenuManager.h"
#include "platform/core/assets.h"
#include "platform/core/temp_folder.h"
#include "play_run.h"
#include "scenes/menu/garage_card.h"

namespace {

using namespace platform;
using bench::PlayRun;
namespace fs = std::filesystem;

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Fills `dir` with the shipped assets and a garage of no cars: every folder linked, the
/// catalogue empty.
void assetsWithoutCars(const fs::path& real, const TempFolder& dir) {
    fs::create_directories(dir / "cars");
    for (const fs::directory_entry& e : fs::directory_iterator(real))
        if (e.path().filename() != "cars")
            fs::create_directory_symlink(e.path(), dir / e.path().filename().string());
    std::ofstream(dir / "cars/catalogue.txt") << "# no cars\n";
}

/// Runs `frames` frames, showing each of the menu's cars in turn when it has them.
void drawEveryCar(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Asked each frame: a scene load asked for before this takes effect at the first frame's end.
        MenuManager* mm = MenuManager::instance.get();
        if (mm && !mm->cars.empty()) {
            for (auto& car : mm->cars) car->setActive(false);
            mm->cars[size_t(i) % mm->cars.size()]->setActive(true);
        }
        engine.runFrame(1.0 / 60);
    }
}

// First in the file, so the process has built no car mesh before it.
void GarageModelsMemory(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path real = Runtime::defaultAssetsDir();
    const TempFolder empty("bench-garage-assets");
    assetsWithoutCars(real, empty);
    setenv("CARPARK_ASSETS", empty.path().c_str(), 1);
    PlayRun run("city", 1, 1, "Main Menu");
    unsetenv("CARPARK_ASSETS");
    Engine& engine = run.host->engine();
    if (!run.runtime->drawEveryFrame(engine)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const size_t before = MenuManager::instance ? MenuManager::instance->cars.size() : 0;
    double heap = 0, resident = 0;
    for (auto _ : state) {
        // Five seconds, so the ad networks' start and first loads are over before the count.
        drawEveryCar(engine, 300);
        const double heap0 = heapMegabytes(), resident0 = residentMegabytes();
        engine.service<AssetsDir>()->path = real;
        engine.loadScene("Main Menu");
        drawEveryCar(engine, 60);
        heap = heapMegabytes() - heap0;
        resident = residentMegabytes() - resident0;
    }
    state.counters["heap_MB"] = heap;
    state.counters["resident_MB"] = resident;
    state.counters["cars_before"] = double(before);
    state.counters["cars"] = double(MenuManager::instance ? MenuManager::instance->cars.size() : 0);
}
BENCHMARK(GarageModelsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void GarageCarSwitch(benchmark::State& state) {
    PlayRun run("city", 1, 1, "Main Menu");
    MenuManager& mm = *MenuManager::instance;
    mm.garagePanel->setActive(true);
    auto& card = *mm.garagePanel->getComponent<scenes::menu::GarageCard>();
    std::vector<double> seconds;
    bool forward = true;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        forward ? mm.nextCar() : mm.previousCar();
        card.refresh();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (mm.carCounter == int(mm.cars.size()) || mm.carCounter == 1) forward = !forward;
    }
    state.counters["median_us"] = median(seconds) * 1e6;
}
BENCHMARK(GarageCarSwitch)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
