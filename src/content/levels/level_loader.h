#pragma once
// Reading level files. A level file is plain text, one element a line; `#` starts a comment that
// runs to the end of the line; blank lines are ignored; words are separated by spaces or tabs.
// Distances are metres, angles degrees. The ground is a rectangle centred on the origin; x runs
// to the right, z forward; a yaw of 0 faces +z and 90 faces +x.
//
//   level MODE NUMBER            MODE is city or modern; NUMBER 1..30                 (once)
//   ground WIDTH LENGTH          drivable ground, WIDTH along x, LENGTH along z          (once)
//   spawn X Z YAW                where the car starts and which way it faces           (once)
//   finish X Z YAW WIDTH LENGTH  the bay to park in, LENGTH along YAW                   (once)
//   cone X Z                     a traffic cone
//   barrier X Z YAW LENGTH       a striped barrier running along YAW
//   wall X1 Z1 X2 Z2             a concrete wall between two points
//   parked X Z YAW [COLOUR]      a parked car in a painted bay; COLOUR one of red, blue,
//                                white, black, silver, yellow, green, orange (default silver)
//   building X Z WIDTH DEPTH HEIGHT   an axis-aligned block (scenery and obstacle)
//   lift X Z YAW WIDTH LENGTH HEIGHT SECONDS   a platform that rises HEIGHT over SECONDS
//                                once the car (or a body tagged "ForLift") drives onto it
//   gate X Z YAW WIDTH           an arm across a lane WIDTH wide; it swings open when the
//                                car comes within a few metres along YAW
//   door X Z YAW WIDTH           a roller door in a frame; it rolls up when the car nears
//   push X Z YAW THRUST          a light crate that shoves itself along YAW with THRUST
//                                newtons once the car comes near
//   pedestrian X Z [YAW WALK]    a figure that vanishes when the car touches it; with YAW and
//                                WALK it paces WALK metres along YAW, centred on X Z
//   lights X Z YAW               a traffic light facing YAW
//   marker X Z WIDTH LENGTH      a painted area cycling through colours
//   raise X Z WIDTH LENGTH       a volume that raises the car's collision box for 4 s
//   ramp X Z YAW WIDTH LENGTH HEIGHT   a sloped driveway, LENGTH along YAW, rising from the
//                                ground at its low end to HEIGHT at the end along YAW
//   deck X Z WIDTH LENGTH HEIGHT an upper floor on pillars, WIDTH along x, its top at HEIGHT
//   route X Z [reverse]          the next point of the reference route; "reverse": the leg
//                                ending here is driven backwards (at least one point)
//
// Everything but level, ground, spawn, finish and route is optional and may repeat. Cones,
// barriers, walls, parked cars, buildings, gate and door frames, crates, figures and light poles
// are solids: they must not overlap one another, the spawned car or the finish bay.
// Whatever stands within a deck's outline stands on its top; nothing may straddle a deck's
// edge or stand on a ramp, and a ramp's high end must meet a deck's edge at the deck's height.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/level_data.h"
#include "content/format/file_errors.h"

namespace scenes {

/// The room the largest car of the shipped garage needs (width, length), metres: every finish bay
/// must be this big and the spawn is kept this clear. The game and the linter take it from the car
/// catalogue (carRoom); a test keeps the two equal.
inline constexpr glm::vec2 kLargestCar{2.6f, 6.0f};

/// Most elements (non-blank lines) in one level file; the busiest shipped level has about 70.
inline constexpr size_t kMaxLevelElements = 4000;

/// Parses level text; `source` names it in messages. Each problem appends one line
/// "<source>:<line>: <what>" (or "<source>: <what>" for something missing) to `errors`, at most
/// content::kMaxErrorsPerFile of them. Numbers are decimal with an optional sign; the level
/// NUMBER is a whole number. A file with more than kMaxLevelElements elements is refused at the
/// first line past the limit. Returns the level only when the text parsed and validated without
/// any error.
std::optional<LevelData> parseLevel(std::string_view text, const std::string& source, std::vector<std::string>& errors,
                                    glm::vec2 largestCar = kLargestCar);

/// Reads and parses the file at `path` (messages name it as given); an unreadable, oversized or
/// empty file is one error.
std::optional<LevelData> loadLevel(const std::filesystem::path& path, std::vector<std::string>& errors,
                                   glm::vec2 largestCar = kLargestCar);

/// The checks parseLevel runs once every line has been read: the finish bay against `largestCar`
/// and clear of the car's start; spawn, finish, route, solids and zones on the ground (buildings,
/// the scenery, within 30 m of it); solids apart from one another, the start and the bay;
/// trigger volumes (lifts, raise zones) apart, and markers apart; the route ending in the bay
/// without running through a solid other than a pushed crate; and the decks and ramps (see
/// validateDecks). Appends at most content::kMaxErrorsPerFile errors and a line saying the rest
/// were left out.
void validateLevel(const LevelData& level, glm::vec2 largestCar, std::vector<std::string>& errors);

/// The checks on the upper floors: decks and ramps on the ground and apart, ramps no steeper than
/// kSteepestRamp and ending at a deck's edge at its height, lifts beside a deck rising to its
/// height, every deck reached by such a ramp or lift, and nothing (solids, the car at its start,
/// the finish bay, lifts, painted zones) straddling a deck's edge or standing on a ramp.
void validateDecks(const LevelData& level, glm::vec2 largestCar, content::FileErrors& errors);

}  // namespace scenes
