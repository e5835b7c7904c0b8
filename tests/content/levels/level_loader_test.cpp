// Level files: every element's line, the errors a bad line or a bad level gets (with its file
// and line), and malformed files that must be refused without harm.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "content/levels/level_files.h"
#include "content/levels/level_footprints.h"
#include "content/levels/level_loader.h"

namespace scenes::testing {
namespace {

// A small valid level; extra lines go after it, from line 7 on.
const std::string kBase =
    "level city 1\n"
    "ground 30 40\n"
    "spawn 0 -15 0\n"
    "finish 0 10 0 3 6.5\n"
    "route 0 0\n"
    "route 0 11\n";

// Reads one level holding each kind of line and checks that every value lands in its field. The
// level must also pass validation, so the solids keep clear of the route along x = 0. The gate,
// the door and the raise do lie across that route and are accepted there. The last route point,
// (0, 8), is inside the bay, which reaches from z = 6.75 to 13.25.
TEST(LevelLoader, ReadsEveryElement) {
    std::vector<std::string> errors;
    auto level = parseLevel(kBase +
                                "# a comment line\n"
                                "\n"
                                "cone 5 5   # trailing comment\n"
                                "barrier -8 0 90 4\n"
                                "wall -14 -19 14 -19\n"
                                "parked 8 10 0 red\n"
                                "parked -8 10 180\n"
                                "building 25 0 6 10 12\n"
                                "lift 8 -5 0 3 5 1.5 4\n"
                                "gate 0 -5 0 4\n"
                                "door 0 3 0 4\n"
                                "push -10 -10 -90 500\n"
                                "pedestrian 12 -12\n"
                                "pedestrian -12 -12 90 5\n"
                                "lights 5 -12 180\n"
                                "marker -5 -5 2 3\n"
                                "raise 0 -10 3 2\n"
                                "route 0 8 reverse\n",
                            "t.lvl", errors);
    // Stops the test on a refused level, since everything below reads through the optional.
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(level->mode, LevelMode::City);
    EXPECT_EQ(level->number, 1);
    EXPECT_EQ(level->ground, glm::vec2(30, 40));
    EXPECT_EQ(level->spawn.at, glm::vec2(0, -15));
    EXPECT_EQ(level->finish.size, glm::vec2(3, 6.5f));
    ASSERT_EQ(level->cones.size(), 1u);
    EXPECT_EQ(level->cones[0].line, 9);
    EXPECT_EQ(level->barriers[0].length, 4.0f);
    EXPECT_EQ(level->walls[0].to, glm::vec2(14, -19));
    ASSERT_EQ(level->parked.size(), 2u);
    EXPECT_NE(level->parked[0].colour, level->parked[1].colour);  // red and the default silver
    // The three sizes are stored in the order written. The building's near side is at x = 22, 7 m
    // beyond the ground's edge at 15, which is close enough to be accepted.
    EXPECT_EQ(level->buildings[0].size, glm::vec3(6, 10, 12));
    EXPECT_EQ(level->lifts[0].height, 1.5f);
    EXPECT_EQ(level->lifts[0].seconds, 4.0f);
    EXPECT_EQ(level->gates[0].width, 4.0f);
    EXPECT_EQ(level->doors[0].width, 4.0f);
    EXPECT_EQ(level->pushers[0].thrust, 500.0f);
    EXPECT_EQ(level->pushers[0].pose.yaw, -90.0f);
    ASSERT_EQ(level->pedestrians.size(), 2u);
    // Leaving out the optional YAW and WALK gives a walk of 0, a value that cannot be written: a
    // given WALK must be at least 0.5.
    EXPECT_EQ(level->pedestrians[0].walk, 0.0f);  // stands
    EXPECT_EQ(level->pedestrians[1].yaw, 90.0f);
    EXPECT_EQ(level->pedestrians[1].walk, 5.0f);
    EXPECT_EQ(level->lights[0].pose.yaw, 180.0f);
    EXPECT_EQ(level->markers[0].area.size, glm::vec2(2, 3));
    EXPECT_EQ(level->raises[0].area.size, glm::vec2(3, 2));
    ASSERT_EQ(level->route.size(), 3u);
    EXPECT_FALSE(level->route[1].reverse);
    EXPECT_TRUE(level->route[2].reverse);
    // The eighteen lines added after the base run from 7 to 24, and each element keeps the line it
    // came from for later error messages.
    EXPECT_EQ(level->route[2].line, 24);
}

struct BadLine {
    const char* line;
    const char* error;
};

class LevelLoaderBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(LevelLoaderBadLine, IsRefusedNamingFileAndLine) {
    const BadLine& c = GetParam();
    // Compares the whole list, so a bad line must not bring follow-on errors with it. A new case
    // has to be wrong in one way only.
    EXPECT_EQ(errorsOf(kBase + c.line + "\n"), std::vector<std::string>{c.error});
}

// Cases that reach validation are laid out to break one rule. After the point at (20, 0), beyond
// the edge at x = 15, a second route line returns to the bay so that the route's end is not
// reported as well. The pedestrian at x = -3 walks 7 m to x = 4 and so crosses the route at x = 0;
// that error carries the route's line and names the pedestrian's. Tests are named by index because
// the lines contain characters a test name cannot have.
INSTANTIATE_TEST_SUITE_P(
    Lines, LevelLoaderBadLine,
    ::testing::Values(
        BadLine{"tree 1 2", "t.lvl:7: unknown element 'tree'"},
        BadLine{"Cone 1 2", "t.lvl:7: unknown element 'Cone'"},
        BadLine{"cone 1", "t.lvl:7: cone needs X Z, got 1 value"},
        BadLine{"cone 1 2 3", "t.lvl:7: cone needs X Z, got 3 values"},
        BadLine{"lift 5 0 0 3 5 1", "t.lvl:7: lift needs X Z YAW WIDTH LENGTH HEIGHT SECONDS, got 6 values"},
        BadLine{"cone nan 2", "t.lvl:7: cone X: 'nan' is not a number"},
        BadLine{"cone inf 2", "t.lvl:7: cone X: 'inf' is not a number"},
        BadLine{"cone 1e39 2", "t.lvl:7: cone X: '1e39' is not a number"},
        BadLine{"cone 3,5 2", "t.lvl:7: cone X: '3,5' is not a number"},
        BadLine{"cone 5000 2", "t.lvl:7: cone X must be from -1000 to 1000, got 5000"},
        BadLine{"barrier 0 0 0 -2", "t.lvl:7: barrier LENGTH must be from 0.05 to 1000, got -2"},
        BadLine{"lift 5 0 0 3 5 1 0", "t.lvl:7: lift SECONDS must be from 0.1 to 120, got 0"},
        BadLine{"pedestrian 1 2 90", "t.lvl:7: pedestrian needs X Z [YAW WALK], got 3 values"},
        BadLine{"pedestrian 5 2 90 0.2", "t.lvl:7: pedestrian WALK must be from 0.5 to 100, got 0.2"},
        BadLine{"parked 8 8 0 purple", "t.lvl:7: 'purple' is not a known colour"},
        BadLine{"route 0 5 backwards", "t.lvl:7: 'backwards' is not a route option (only 'reverse')"},
        BadLine{"spawn 0 0 0", "t.lvl:7: second 'spawn' line (the first is line 3)"},
        BadLine{"level sea 2", "t.lvl:7: level needs a mode (city or modern) and a NUMBER"},
        BadLine{"cone 1 2\x01", "t.lvl:7: unreadable characters (not a text line)"},
        BadLine{"parked 8 8 0 \"red", "t.lvl:7: unterminated quote"},
        // Validation, once the lines have been read.
        BadLine{"route 20 0\nroute 0 11", "t.lvl:7: route point (20, 0) lies outside the ground (30 x 40 m)"},
        BadLine{"cone 1 9", "t.lvl:7: cone stands in the finish bay"},
        BadLine{"building 2.5 -15 4 4 4", "t.lvl:7: building stands where the car starts"},
        BadLine{"parked 8 0 0\nbarrier 8.5 0 0 3", "t.lvl:8: barrier overlaps 'parked' of line 7"},
        // A walking figure's whole path is its footprint: nothing in it, and no route across it.
        BadLine{"cone 6 3\npedestrian 6 -2 0 9", "t.lvl:8: pedestrian overlaps 'cone' of line 7"},
        BadLine{"pedestrian -3 -4 90 7", "t.lvl:5: the route to (0, 0) runs through the pedestrian of line 7"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// kBase with its line `from` (whole) replaced by `to` (one or more lines), then `extra` lines.
std::string variant(const std::string& from, const std::string& to, const std::string& extra = "") {
    // The search includes the newline so that only a text reaching the end of its line matches:
    // "route 0 1" would not match "route 0 11". The newline itself is kept. A `to` of several
    // lines moves the lines after it down, which changes the numbers in the expected errors. When
    // `from` is not found the test fails and the base is returned unchanged, because replacing at
    // npos would throw.
    std::string text = kBase;
    const size_t at = text.find(from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text + extra;
}

TEST(LevelLoader, RefusesLevelsThatReadWellButCannotBePlayedAsWritten) {
    // The full list of errors in order; an empty list means the level must be accepted.
    struct Case {
        std::string text;
        std::vector<std::string> errors;
    };
    // Several cases hold an accepted neighbour beside the refused one. The wall at z = 20 lies
    // exactly on the edge and passes, while the barrier at x = 15.4 does not. The building from x
    // = 16 to 24 passes, the one at z = -1000 is far past the 30 m allowed. Moving the bay to z =
    // -13 makes it cover the start at -15, and the extra route point there keeps the route ending
    // in the bay. A route ending at z = 5 stops short of the bay's near side at 6.75. A raise may
    // lie on a marker, but not on a lift.
    const Case cases[] = {
        {kBase + "cone +-5 2\n", {"t.lvl:7: cone X: '+-5' is not a number"}},
        {kBase + "cone ++5 2\n", {"t.lvl:7: cone X: '++5' is not a number"}},
        {variant("level city 1", "level city 1.999"), {"t.lvl:1: level NUMBER must be a whole number, got 1.999"}},
        // Solids far off the lot; a building beside it is scenery, one far away is not.
        {kBase + "cone 0 -1000\n", {"t.lvl:7: cone lies partly off the ground"}},
        {kBase + "wall -15 20 15 20\nbarrier 15.4 0 0 4\n", {"t.lvl:8: barrier lies partly off the ground"}},
        {kBase + "building 0 -1000 4 4 4\nbuilding 20 0 8 8 8\n", {"t.lvl:7: building lies more than 30 m off the ground"}},
        {variant("finish 0 10 0 3 6.5", "finish 0 -13 0 3 6.5", "route 0 -13\n"),
         {"t.lvl:4: the finish bay overlaps where the car starts (line 3)"}},
        {variant("route 0 11", "route 0 5"), {"t.lvl:6: the route ends at (0, 5), outside the finish bay of line 4"}},
        {kBase + "cone 0 -7\n", {"t.lvl:5: the route to (0, 0) runs through the cone of line 7"}},
        {kBase + "parked 0 4 90\n", {"t.lvl:6: the route to (0, 11) runs through the parked of line 7"}},
        // A pushed crate moves out of the way; walls meet at corners.
        {kBase + "push 0 -7 0 100\nwall -14 19 14 19\nwall 14 19 14 -19\n", {}},
        // Trigger volumes and painted markers, each kind apart and on the ground.
        {kBase + "raise 6 0 2 2\nraise 7 0.5 2 2\n", {"t.lvl:8: raise overlaps 'raise' of line 7"}},
        {kBase + "lift 6 -5 0 3 5 1.5 4\nraise 6 -5 2 2\n", {"t.lvl:8: raise overlaps 'lift' of line 7"}},
        {kBase + "marker 6 0 2 2\nmarker 6 1 2 2\nraise 6 0 2 2\n", {"t.lvl:8: marker overlaps 'marker' of line 7"}},
        {kBase + "raise 0 -1000 2 2\n", {"t.lvl:7: raise lies partly off the ground"}},
    };
    // The text is printed on failure because the cases have no names.
    for (const Case& c : cases) EXPECT_EQ(errorsOf(c.text), c.errors) << c.text;
}

TEST(LevelLoader, CapsElementsAndErrorsPerFile) {
    // Thousands of elements on a lattice are checked like a few; one more is refused outright.
    std::string many = variant("ground 30 40", "ground 1000 1000");
    // The base has six lines, each one element, so this many cones fill the file exactly to the
    // limit.
    const size_t room = kMaxLevelElements - 6;
    // Sixty cones to a row, 2 m apart, from x = 20 to 138, with rows starting at z = -400: cone 61
    // stands at (22, -398). They neither touch each other nor come near the route at x = 0, so the
    // only thing being tried is their number.
    for (size_t i = 0; i < room; ++i) many += "cone " + std::to_string(20 + int(i % 60) * 2) + " " + std::to_string(-400 + int(i / 60) * 2) + "\n";
    EXPECT_TRUE(errorsOf(many).empty());
    // The extra cone has a free spot of its own, so the count is the only objection. With one
    // element on each line, it sits on line kMaxLevelElements + 1.
    EXPECT_EQ(errorsOf(many + "cone -20 -20\n"),
              std::vector<std::string>{"t.lvl:" + std::to_string(kMaxLevelElements + 1) + ": more than " +
                                       std::to_string(kMaxLevelElements) + " elements; not a level file"});
    // Every cone on one spot overlaps every other: the list stops at the cap.
    std::string stacked = kBase;
    // 3000 cones make about 4.5 million overlapping pairs. The file must stay within
    // kMaxLevelElements, or it would be refused for its size and the overlap check would not be
    // reached.
    for (int i = 0; i < 3000; ++i) stacked += "cone 5 5\n";
    const std::vector<std::string> errors = errorsOf(stacked);
    // The one beyond the cap is the closing note, which names the file but no line.
    ASSERT_EQ(errors.size(), content::kMaxErrorsPerFile + 1);
    EXPECT_EQ(errors.back(), "t.lvl: too many errors; the rest are not listed");
}

TEST(LevelLoader, RefusesIncompleteOrUndersizedLevels) {
    const std::string noSpawn = "level city 1\nground 30 40\nfinish 0 10 0 3 6.5\nroute 0 11\n";
    // Something absent has no line to point at, so the error names the file alone. Errors about a
    // line that is there carry its number, as the bay and route cases below do.
    EXPECT_EQ(errorsOf(noSpawn), std::vector<std::string>{"t.lvl: no 'spawn' line"});
    EXPECT_EQ(errorsOf("level modern 2\nground 30 40\nspawn 0 -15 0\nfinish 0 10 0 3 6.5\n"),
              std::vector<std::string>{"t.lvl: no 'route' line (a level needs its reference route)"});
    EXPECT_EQ(errorsOf("level city 1\nground 30 40\nspawn 0 -15 0\nfinish 0 10 0 2.4 6.5\nroute 0 11\n"),
              std::vector<std::string>{"t.lvl:4: finish bay 2.4 x 6.5 m is smaller than the largest car needs (2.6 x 6 m)"});
    EXPECT_EQ(errorsOf("level city 1\nground 30 40\nspawn 0 -15 0\nfinish 0 10 0 3 6.5\nroute 0 11 reverse\n"),
              std::vector<std::string>{"t.lvl:5: the route cannot start in reverse: the car first drives forward"});
    // The largest car is the caller's figure.
    std::vector<std::string> errors;
    // The same text passes with the default size of 2.6 x 6 m; at 3.5 m the bay's width of 3 m is
    // too small.
    EXPECT_FALSE(parseLevel(kBase, "t.lvl", errors, {3.5f, 6.0f}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "t.lvl:4: finish bay 3 x 6.5 m is smaller than the largest car needs (3.5 x 6 m)");
}

TEST(LevelFootprints, TurnedRectanglesOverlapOnlyWhereTheyMeet) {
    // A barrier laid at 45 degrees: its bounding box would cover the cone, the barrier does not.
    const Footprint barrier{{0, 0}, {0.25f, 5.0f}, 45, 1, "barrier"};
    // The second pair of a footprint is half its size, so this barrier is 10 m long and its ends
    // reach about 3.5 m along each axis. The cone at (2.5, -2.5) is within that box but about 3.5
    // m to the side of the barrier.
    EXPECT_FALSE(overlaps(barrier, Footprint{{2.5f, -2.5f}, {0.25f, 0.25f}, 0, 2, "cone"}));
    // The same distance along the barrier instead of across it, short of its end at 5 m. Together
    // the two checks also fix which way a positive yaw turns.
    EXPECT_TRUE(overlaps(barrier, Footprint{{2.5f, 2.5f}, {0.25f, 0.25f}, 0, 2, "cone"}));
    // Touching edges are not an overlap.
    EXPECT_FALSE(overlaps(Footprint{{0, 0}, {1, 1}, 0, 1, "a"}, Footprint{{2, 0}, {1, 1}, 90, 2, "b"}));
    // Walls meet at corners without complaint.
    EXPECT_TRUE(errorsOf(kBase + "wall -14 19 14 19\nwall 14 19 14 -19\n").empty());
}

TEST(LevelLoader, SurvivesMalformedFiles) {
    // Every prefix of a good file (lines cut anywhere), random bytes and random words: never a
    // crash, and a refused file always says why.
    std::vector<std::string> texts;
    const std::string full = kBase + "parked 8 10 0 red\nlift 8 -5 0 3 5 1.5 4\n";
    // Steps of three characters cut within words and numbers as well as between lines, starting
    // with the empty text.
    for (size_t n = 0; n < full.size(); n += 3) texts.push_back(full.substr(0, n));
    // The seed is fixed, so a text that fails comes back on the next run.
    std::mt19937 rng(7);
    for (int i = 0; i < 60; ++i) {
        std::string bytes(size_t(rng() % 400), '\0');
        for (char& c : bytes) c = char(rng() % 256);
        texts.push_back(bytes);
    }
    // Real keywords, odd numbers and separators get past the word splitting and reach the checks
    // on each element, which random bytes seldom do.
    const char* words[] = {"cone", "lift", "route", "1e30", "-0", "nan", "9", "reverse", "#", "\n", "\t", "level", "city"};
    for (int i = 0; i < 60; ++i) {
        std::string t = kBase;
        // About one word in four ends its line, so lines come out with varying and mostly wrong
        // numbers of values.
        for (int w = 0; w < 40; ++w) t += std::string(words[rng() % std::size(words)]) + (rng() % 4 ? " " : "\n");
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        std::vector<std::string> errors;
        auto level = parseLevel(t, "t.lvl", errors);
        // Exactly one of the two must hold: a level without errors, or errors without a level.
        EXPECT_NE(level.has_value(), !errors.empty());
        EXPECT_LE(errors.size(), 60u);
    }
}

TEST(LevelLoader, ReportsFilesThatCannotBeUsed) {
    std::vector<std::string> errors;
    EXPECT_FALSE(loadLevel("/nonexistent/x.lvl", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"/nonexistent/x.lvl: cannot be read"});
    const auto big = std::filesystem::path(::testing::TempDir()) / "big.lvl";
    {
        // The inner block closes the stream, so the whole file is written out before loadLevel
        // opens it.
        std::ofstream out(big, std::ios::binary);
        // 2 MiB of '#' is a single comment line with no elements, so neither a bad word nor the
        // element limit can be what refuses it.
        out << std::string(2 << 20, '#');
    }
    // Emptied so that the count below covers this call alone.
    errors.clear();
    EXPECT_FALSE(loadLevel(big, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a level file"), std::string::npos);
    std::filesystem::remove(big);
}

TEST(LevelAssets, EveryLevelLoadsAndValidates) {
    // Which levels are there at all is the lint's business; each one that is must load.
    const auto names = assetLevelNames();
    int city = 0, modern = 0;
    for (const std::string& name : names) {
        std::vector<std::string> errors;
        auto level = loadLevel(levelsDir() / (name + ".lvl"), errors);
        // Stops at the first level that fails, because the mode and number are read from it next.
        ASSERT_TRUE(level) << name << ": " << (errors.empty() ? "" : errors.front());
        (level->mode == LevelMode::City ? city : modern) += 1;
        char stem[32];
        // Builds the name back from the level line, so city number 4 must be in city_04. A file
        // copied under a new name without changing its first line fails here.
        std::snprintf(stem, sizeof stem, "%s_%02d", level->mode == LevelMode::City ? "city" : "modern", level->number);
        EXPECT_EQ(name, stem);
    }
    // A low floor that catches an empty or wrong folder, which would otherwise pass with nothing
    // checked.
    EXPECT_GE(city, 3);
    EXPECT_GE(modern, 3);
}

TEST(LevelAssets, BetweenThemUseEveryProp) {
    // Sums over all the shipped levels, so no single level has to hold every prop. Cones,
    // barriers, walls, parked cars and buildings are not counted.
    size_t lifts = 0, gates = 0, doors = 0, pushers = 0, pedestrians = 0, lights = 0, markers = 0, raises = 0, reverse = 0;
    for (const std::string& name : assetLevelNames()) {
        std::vector<std::string> errors;
        auto l = loadLevel(levelsDir() / (name + ".lvl"), errors);
        ASSERT_TRUE(l) << name;
        lifts += l->lifts.size();
        gates += l->gates.size();
        doors += l->doors.size();
        pushers += l->pushers.size();
        pedestrians += l->pedestrians.size();
        lights += l->lights.size();
        markers += l->markers.size();
        raises += l->raises.size();
        // The flag adds 1 for each step driven in reverse, so one such step anywhere is enough.
        for (const RouteStep& s : l->route) reverse += s.reverse;
    }
    // Removing the last level that uses one of these props fails the test, even if every remaining
    // level is valid.
    for (size_t n : {lifts, gates, doors, pushers, pedestrians, lights, markers, raises, reverse}) EXPECT_GT(n, 0u);
}

}  // namespace
}  // namespace scenes::testing
