// Reading and checking the busiest shipped level of each mode (modern 19, city 30) from its
// text, and all sixty in a row: what a level start and the linter pay for the file checks.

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

}  // namespace

BENCHMARK_MAIN();
