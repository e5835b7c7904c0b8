#pragma once
// Shared by the level tests: the level files shipped in assets/levels, for tests that go through
// every one of them, and the errors a level text gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/levels/level_loader.h"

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

/// The errors of reading `text` as a level file "t.lvl"; expects a level exactly when there are
/// none.
inline std::vector<std::string> errorsOf(const std::string& text) {
    std::vector<std::string> errors;
    auto level = parseLevel(text, "t.lvl", errors);
    EXPECT_EQ(level.has_value(), errors.empty());
    return errors;
}

}  // namespace scenes::testing
