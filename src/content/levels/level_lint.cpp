/*
 * Lints a folder of level files and reports the result as text and an exit status. Each file is
 * loaded, checked for closure and compared with its own name, and the names found then decide
 * which levels count as missing. Every finding goes into one shared problem list, so a file is
 * clean when the list did not grow while it was handled. The printing front end first picks the
 * car size that the levels are checked against.
 */
#include "content/format/line_format.h"
#include "content/levels/level_lint.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_closure.h"

namespace scenes {

namespace {

const char* modeName(LevelMode m) { return m == LevelMode::City ? "city" : "modern"; }

// Pads the number to two digits, so level 7 of city gives "city_07"; parseName accepts the same
// form, which lets the two be compared as plain strings.
std::string stemOf(const char* mode, int number) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s_%02d", mode, number);
    return buf;
}

// The mode and number a file name stands for, when it is a proper level file name.
std::optional<std::pair<std::string, int>> parseName(const std::string& stem) {
    for (const char* mode : {"city", "modern"}) {
        const std::string prefix = std::string(mode) + "_";
        // The length must match exactly, so "city_7" and "city_007" are both turned down before
        // the two digits are read.
        if (stem.size() != prefix.size() + 2 || stem.compare(0, prefix.size(), prefix) != 0) continue;
        const char a = stem[prefix.size()], b = stem[prefix.size() + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
        const int n = (a - '0') * 10 + (b - '0');
        if (n < 1 || n > progress::kLevelsPerMode) return std::nullopt;
        return std::make_pair(std::string(mode), n);
    }
    return std::nullopt;
}

}  // namespace

std::string LintReport::summary() const {
    const size_t count = problems.size();
    return "levels: " + std::to_string(files) + " files, " + std::to_string(cleanFiles) + " clean, " +
           std::to_string(count) + " problem" + (count == 1 ? "" : "s") + " (" + std::to_string(missing) + " missing of " +
           std::to_string(2 * progress::kLevelsPerMode) + ")" + (clean() ? ": all good" : "");
}

LintReport lintLevels(const std::filesystem::path& dir, glm::vec2 largestCar) {
    LintReport report;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".lvl") files.push_back(it->path());
    // A listing that fails, even part way, ends the run here; otherwise the levels not listed
    // would each be reported missing as well.
    if (ec) {
        report.problems.push_back(dir.string() + ": cannot list the folder (" + ec.message() + ")");
        return report;
    }
    // Directory iteration has no guaranteed order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    std::set<std::string> present;
    for (const auto& file : files) {
        ++report.files;
        const size_t before = report.problems.size();
        const std::string stem = file.stem().string();
        const auto named = parseName(stem);
        if (!named)
            report.problems.push_back(file.string() + ": the name is not <mode>_<NN>.lvl (city or modern, 01 to " +
                                      std::to_string(progress::kLevelsPerMode) + ")");
        else
            present.insert(stem);
        // A badly named file is still loaded and checked, but its name is not in `present`. A well
        // named one counts as present even if it fails to load, so it is not also reported
        // missing.
        auto level = loadLevel(file, report.problems, largestCar);
        if (level) checkClosure(*level, report.problems);
        if (level && named) {
            // Rebuilds the name from the level line; a file city_03.lvl that says "level city 4"
            // gives "city_04" and is reported.
            const std::string says = stemOf(modeName(level->mode), level->number);
            if (says != stem)
                report.problems.push_back(content::located(file.string(), level->levelLine,
                                                           std::string("the level line says ") + modeName(level->mode) + " " +
                                                               std::to_string(level->number) + " but the file is named " +
                                                               stem + ".lvl"));
        }
        if (report.problems.size() == before) ++report.cleanFiles;
    }
    for (const char* mode : {"city", "modern"})
        for (int n = 1; n <= progress::kLevelsPerMode; ++n)
            if (const std::string stem = stemOf(mode, n); !present.count(stem)) {
                // A missing level adds a problem as well as a count, so clean() is false for an
                // incomplete folder.
                ++report.missing;
                report.problems.push_back((dir / (stem + ".lvl")).string() + ": missing");
            }
    return report;
}

int printLevelLint(const std::filesystem::path& dir, std::ostream& out) {
    // Bays are checked against the garage next to the levels; without one, against the shipped garage.
    std::vector<CarSpec> cars;
    std::vector<std::string> carErrors;
    if (const auto garage = carCatalogueFile(dir.parent_path()); std::filesystem::exists(garage))
        cars = loadCarCatalogue(garage, carErrors);
    for (const std::string& e : carErrors) out << e << "\n";
    // An empty list, whether from an absent catalogue or one that yielded no cars, falls back to
    // kLargestCar.
    const LintReport report = lintLevels(dir, cars.empty() ? kLargestCar : carRoom(cars));
    for (const std::string& p : report.problems) out << p << "\n";
    if (!carErrors.empty())
        out << "catalogue: " << carErrors.size() << " problem" << (carErrors.size() == 1 ? "" : "s") << "\n";
    out << report.summary() << "\n";
    // Catalogue errors are kept outside the report, so they have to be tested separately for the
    // exit status.
    return report.clean() && carErrors.empty() ? 0 : 1;
}

}  // namespace scenes
