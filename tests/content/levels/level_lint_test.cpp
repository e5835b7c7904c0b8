// The level lint over a folder: broken files, misnamed files, a level line that disagrees with
// its file name, missing levels and levels a car can drive off are each reported; a complete
// clean folder passes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/levels/level_lint.h"

namespace scenes::testing {
namespace {

namespace fs = std::filesystem;

std::string levelText(const char* mode, int number) {
    return std::string("level ") + mode + " " + std::to_string(number) +
           "\nground 30 40\nedge\nspawn 0 -15 0\nfinish 0 10 0 3 6.5\nroute 0 11\n";
}

// Each test starts from its own folder holding all sixty levels, clean, plus one file that is not
// a level. The tests then spoil that folder, so the counts they expect are differences from sixty.
class LevelLint : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("lint-" + std::to_string(::getpid()));
        // Anything left from an earlier run under the same process id would be linted too and
        // change the counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* mode : {"city", "modern"})
            for (int n = 1; n <= progress::kLevelsPerMode; ++n) {
                char name[32];
                std::snprintf(name, sizeof name, "%s_%02d.lvl", mode, n);
                write(name, levelText(mode, n));
            }
        write("README.md", "not a level\n");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(LevelLint, ACompleteCleanFolderPasses) {
    std::ostringstream out;
    EXPECT_EQ(printLevelLint(dir_, out), 0);
    // The match is exact, so README.md must not be counted and nothing may be printed about a
    // catalogue.
    EXPECT_EQ(out.str(), "levels: 60 files, 60 clean, 0 problems (0 missing of 60): all good\n");
}

TEST_F(LevelLint, ReportsEveryKindOfProblem) {
    write("city_04.lvl", levelText("city", 4) + "cone 0 10\ntree 1 2\n");  // a bad line: no validation
    write("modern_07.lvl", levelText("modern", 8));                       // says another level
    write("city_4.lvl", levelText("city", 4));                             // not two digits
    write("modern_31.lvl", levelText("modern", 30));                        // past the last level
    write("modern_09.lvl", "level modern 9\nground 30 40\nspawn 0 -15 0\nfinish 0 10 0 3 6.5\nroute 0 11\n");  // open
    fs::remove(dir_ / "city_30.lvl");
    fs::remove(dir_ / "modern_01.lvl");
    const LintReport r = lintLevels(dir_);
    // Problems of the files present come first, in file name order; the missing levels follow,
    // city before modern.
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              file("city_04.lvl") + ":8: unknown element 'tree'",
                              file("city_4.lvl") + ": the name is not <mode>_<NN>.lvl (city or modern, 01 to 30)",
                              file("modern_07.lvl") + ":1: the level line says modern 8 but the file is named modern_07.lvl",
                              file("modern_09.lvl") + ":3: the ground around the car's start is open: a car can drive off "
                                                      "it near (0.1, -20.1) (add an 'edge' line, or close it with walls)",
                              file("modern_31.lvl") + ": the name is not <mode>_<NN>.lvl (city or modern, 01 to 30)",
                              file("city_30.lvl") + ": missing",
                              file("modern_01.lvl") + ": missing",
                          }));
    // Sixty files, plus city_4 and modern_31, minus the two removed, is sixty again. Five of them
    // have one problem each, leaving 55 clean, and the two missing levels bring the problems to
    // seven.
    EXPECT_EQ(r.files, 60);
    EXPECT_EQ(r.cleanFiles, 55);
    EXPECT_EQ(r.missing, 2);
    std::ostringstream out;
    // The result is 1 for seven problems, so it is a pass or fail status and not a count.
    EXPECT_EQ(printLevelLint(dir_, out), 1);
    EXPECT_NE(out.str().find("\nlevels: 60 files, 55 clean, 7 problems (2 missing of 60)\n"), std::string::npos) << out.str();
}

TEST_F(LevelLint, ABrokenCatalogueBesideTheLevelsFailsTheLint) {
    // The lint reads the garage from ../cars beside the levels folder.
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "cars");
    fs::rename(dir_ / "README.md", dir_ / "readme.txt");
    fs::create_directories(assets / "levels");
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().extension() == ".lvl") fs::rename(entry.path(), assets / "levels" / entry.path().filename());
    std::ofstream(assets / "cars" / "catalogue.txt") << "car Only\n  spoiler big\n";
    std::ostringstream out;
    // The catalogue alone makes the result 1. The levels are still linted and reported as all
    // good, on their own line.
    EXPECT_EQ(printLevelLint(assets / "levels", out), 1);
    const std::string catalogue = (assets / "cars" / "catalogue.txt").string();
    EXPECT_NE(out.str().find(catalogue + ":2: unknown key 'spoiler'\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("catalogue: 14 problems\nlevels: 60 files, 60 clean, 0 problems (0 missing of 60): all good\n"),
              std::string::npos)
        << out.str();
}

TEST_F(LevelLint, AFolderThatCannotBeListedIsOneProblem) {
    const LintReport r = lintLevels(dir_ / "absent");
    // The sixty expected levels are not listed as missing when the folder itself cannot be read.
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("cannot list the folder"), std::string::npos);
    EXPECT_FALSE(r.clean());
}

}  // namespace
}  // namespace scenes::testing
