// Reading and checking the busiest shipped level of each mode (modern 19, city 30) from its
// text, all sixty in a row, and the largest file the reader takes: what a level start and the
// linter pay for the file checks.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/runtime.h"
#include "content/levels/level_loader.h"

namespace {

std::string levelText(const std::string& name) {
    std::ifstream in(platform::Runtime::defaultAssetsDir() / "levels" / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void parseOne(benchmark::State& state, const std::string& name) {
    const std::string text = levelText(name);
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto level = scenes::parseLevel(text, name, errors);
        if (!level) state.SkipWithError(("the shipped level does not load: " + name).c_str());
        benchmark::DoNotOptimize(level);
    }
}

void LevelParseModern19(benchmark::State& state) { parseOne(state, "modern_19.lvl"); }
BENCHMARK(LevelParseModern19)->Unit(benchmark::kMicrosecond);

void LevelParseCity30(benchmark::State& state) { parseOne(state, "city_30.lvl"); }
BENCHMARK(LevelParseCity30)->Unit(benchmark::kMicrosecond);

void LevelParseAllSixty(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* mode : {"city", "modern"})
        for (int n = 1; n <= 30; ++n) {
            const std::string name = std::string(mode) + "_" + (n < 10 ? "0" : "") + std::to_string(n) + ".lvl";
            files.emplace_back(name, levelText(name));
        }
    for (auto _ : state)
        for (const auto& [name, text] : files) {
            std::vector<std::string> errors;
            benchmark::DoNotOptimize(scenes::parseLevel(text, name, errors));
        }
}
BENCHMARK(LevelParseAllSixty)->Unit(benchmark::kMicrosecond);

// The largest file the reader takes: a base level and 3,994 cones on a 2 m lattice, all apart.
void LevelParseLargestAllowed(benchmark::State& state) {
    std::string text = "level city 1\nground 1000 1000\nspawn 0 -15 0\nfinish 0 10 0 3 6.5\nroute 0 0\nroute 0 11\n";
    for (int i = 0; i < 3994; ++i)
        text += "cone " + std::to_string(20 + i % 60 * 2) + " " + std::to_string(-400 + i / 60 * 2) + "\n";
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto level = scenes::parseLevel(text, "largest.lvl", errors);
        if (!level) state.SkipWithError("the lattice level does not load");
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(LevelParseLargestAllowed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
