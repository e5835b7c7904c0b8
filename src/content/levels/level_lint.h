#pragma once
// Checks a folder of level files as a whole, for people editing levels: every file loads and
// validates, is closed all round (so a car cannot drive off it), is named `<mode>_<NN>.lvl` after
// its own `level` line, and no level of either mode
// (1..progress::kLevelsPerMode) is missing.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/level_loader.h"
#include "progress/keys.h"

namespace scenes {

/// What a lint run found.
struct LintReport {
    std::vector<std::string> problems;  ///< one "<file>:<line>: <what>" (or "<file>: <what>") each
    int files = 0;                      ///< .lvl files looked at
    int cleanFiles = 0;                 ///< of those, the ones without a problem
    int missing = 0;                    ///< level files of 1..progress::kLevelsPerMode not there
    bool clean() const { return problems.empty(); }
    /// One line: files, clean files, problems, missing levels.
    std::string summary() const;
};

/// Lints every *.lvl file of `dir` (in name order) against `largestCar`, then lists the missing
/// levels of both modes. An unreadable folder is one problem.
LintReport lintLevels(const std::filesystem::path& dir, glm::vec2 largestCar = kLargestCar);

/// Lints `dir` and the car catalogue beside it (`../cars/catalogue.txt`, when there is one),
/// writes each problem, the catalogue's count of problems when it has any, and then the summary
/// to `out`, one a line; returns the exit status of the command: 0 when both are clean, 1 not.
int printLevelLint(const std::filesystem::path& dir, std::ostream& out);

}  // namespace scenes
