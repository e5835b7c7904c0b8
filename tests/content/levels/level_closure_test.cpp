// The closure check: which hand-made levels a car can drive off, and which hold it in.

#include <gtest/gtest.h>

#include "content/levels/level_closure.h"
#include "content/levels/level_loader.h"

namespace scenes::testing {
namespace {

// A 20 x 30 m yard, the car at the south end, the bay at the north end.
constexpr const char* kYard =
    "level city 1\nground 20 30\nspawn 0 -10 0\nfinish 0 9 0 3 6.5\nroute 0 0\nroute 0 10\n";
// Walls just inside the yard's edge on three sides.
constexpr const char* kThreeSides =
    "wall -9.8 -14.8 -9.8 14.8\nwall 9.8 -14.8 9.8 14.8\nwall -9.8 14.8 9.8 14.8\n";

struct Case {
    const char* name;
    std::string extra;  // lines after the yard
    std::string found;  // the start of the problem, "" = closed
};

TEST(LevelClosure, OpenLevelsAreFoundAndClosedOnesPass) {
    const std::string south = "wall -9.8 -14.8 9.8 -14.8\n";
    const Case cases[] = {
        {"an edge line closes the whole rim", "edge\n", ""},
        {"walls all round", std::string(kThreeSides) + south, ""},
        {"buildings beside the ground close as walls do",
         std::string(kThreeSides) + "building -5 -17 10 4 9\nbuilding 5 -17 10 4 9\n", ""},
        {"a parked car across a gap closes it",
         "wall -9.8 -14.8 -9.8 14.8\nwall -9.8 14.8 9.8 14.8\n" + south +
             "wall 9.8 -14.8 9.8 -1.5\nwall 9.8 1.5 9.8 14.8\nparked 8.2 0 0\n",
         ""},
        {"nothing at all", "", "test.lvl:3: the ground around the car's start is open"},
        {"one side open", kThreeSides, "test.lvl:3: the ground around the car's start is open"},
        {"a gap a car fits through",
         std::string(kThreeSides) + "wall -9.8 -14.8 -1 -14.8\nwall 1 -14.8 9.8 -14.8\n",
         "test.lvl:3: the ground around the car's start is open"},
        {"a gap too narrow for a car",
         std::string(kThreeSides) + "wall -9.8 -14.8 -0.4 -14.8\nwall 0.4 -14.8 9.8 -14.8\n", ""},
        {"cones close nothing: a car knocks them over",
         std::string(kThreeSides) + "wall -9.8 -14.8 -1 -14.8\nwall 1 -14.8 9.8 -14.8\ncone 0 -14.6\n",
         "test.lvl:3: the ground around the car's start is open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const auto level = parseLevel(std::string(kYard) + c.extra, "test.lvl", errors);
        ASSERT_TRUE(level) << ::testing::PrintToString(errors);
        std::vector<std::string> problems;
        checkClosure(*level, problems);
        if (c.found.empty()) {
            EXPECT_TRUE(problems.empty()) << problems[0];
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind(c.found, 0), 0u) << problems[0];
        }
    }
}

}  // namespace
}  // namespace scenes::testing
