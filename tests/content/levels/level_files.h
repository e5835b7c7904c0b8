#pragma once
// The level files shipped in assets/levels, for tests that go through every one of them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace scenes::testing {

inline std::filesystem::path levelsDir() { return CARPARK_LEVELS_DIR; }

/// Every *.lvl file of the assets, sorted by name.
inline std::vector<std::string> assetLevelNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(levelsDir()))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace scenes::testing
