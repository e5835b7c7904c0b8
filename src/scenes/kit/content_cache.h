#pragma once
// The game's data files, read once and shared by every later scene build: the loading screen
// reads them while the player waits, and the play scene then builds from what was read. A file
// is read again when its size or modification time changes, so an edited level shows on the
// next build. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_loader.h"

namespace platform {
class Engine;
}

namespace scenes {

/// What reading one data file gave: the value (empty or nullopt when it failed) and the error
/// lines it produced, for each reader to log.
template <class T>
struct Loaded {
    T value;
    std::vector<std::string> errors;
};

/// The car catalogue in `file`, as loadCarCatalogue reads it.
const Loaded<std::vector<CarSpec>>& cachedCatalogue(const std::filesystem::path& file);
/// The level in `file` checked against the room `largestCar` (width, length, metres), as
/// loadLevel reads it.
const Loaded<std::optional<LevelData>>& cachedLevel(const std::filesystem::path& file, glm::vec2 largestCar);

/// The assets folder of the run on `engine`: its AssetsDir service, else the source tree's.
std::filesystem::path gameAssets(platform::Engine& engine);
/// The shipped car catalogue, cached.
const Loaded<std::vector<CarSpec>>& gameCatalogue(platform::Engine& engine);
/// The room the largest car of the shipped garage needs (width, length, metres); kLargestCar
/// when the catalogue is broken or empty.
glm::vec2 gameCarRoom(platform::Engine& engine);
/// The name of level `number` (1..30) of `mode` ("city" or "modern"): "city_07".
std::string levelStem(const std::string& mode, int number);
/// Level `number` of `mode` from the shipped levels, checked against `largestCar`, cached.
const Loaded<std::optional<LevelData>>& gameLevel(platform::Engine& engine, const std::string& mode, int number,
                                                  glm::vec2 largestCar);

}  // namespace scenes
