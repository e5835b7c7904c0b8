/*
 * Turns the game's car and level files into loaded values held in function-local static maps,
 * keyed by the file's path and state on disk. The game-level functions find the assets folder,
 * build a file path and pass it to the cached functions, which share one lookup. Entries are never
 * removed, so an edited file adds a new one and references handed out earlier stay valid.
 */
#include "scenes/kit/content_cache.h"

#include "platform/core/assets.h"
#include "platform/core/engine.h"

#include <cstdio>
#include <map>
#include <memory>
#include <system_error>

namespace scenes {

namespace {

/// The file's path with its size and modification time; a missing file has a key of its own.
std::string versionKey(const std::filesystem::path& file) {
    // The error_code overloads keep a missing file from throwing, so it still yields a key.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const auto stamp = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    return file.string() + "|" + (ec ? std::string("missing") : std::to_string(size) + "|" + std::to_string(stamp));
}

// A failed read is stored like a good one, errors included, and is not tried again until the key
// changes.
template <class T, class Read>
const Loaded<T>& lookUp(std::map<std::string, std::unique_ptr<Loaded<T>>>& cache, const std::string& key, Read read) {
    auto& slot = cache[key];
    if (!slot) {
        slot = std::make_unique<Loaded<T>>();
        slot->value = read(slot->errors);
    }
    return *slot;
}

}  // namespace

const Loaded<std::vector<CarSpec>>& cachedCatalogue(const std::filesystem::path& file) {
    static std::map<std::string, std::unique_ptr<Loaded<std::vector<CarSpec>>>> cache;
    return lookUp(cache, versionKey(file), [&](std::vector<std::string>& errors) { return loadCarCatalogue(file, errors); });
}

const Loaded<std::optional<LevelData>>& cachedLevel(const std::filesystem::path& file, glm::vec2 largestCar) {
    static std::map<std::string, std::unique_ptr<Loaded<std::optional<LevelData>>>> cache;
    // The verdict on a level depends on the car room, so the same file with two sizes takes two
    // entries.
    const std::string key = versionKey(file) + "|" + std::to_string(largestCar.x) + "x" + std::to_string(largestCar.y);
    return lookUp(cache, key, [&](std::vector<std::string>& errors) { return loadLevel(file, errors, largestCar); });
}

std::filesystem::path gameAssets(platform::Engine& engine) {
    auto* assets = engine.service<platform::AssetsDir>();
    return assets ? assets->path : std::filesystem::path(CARPARK_SOURCE_ASSETS);
}

const Loaded<std::vector<CarSpec>>& gameCatalogue(platform::Engine& engine) {
    return cachedCatalogue(carCatalogueFile(gameAssets(engine)));
}

glm::vec2 gameCarRoom(platform::Engine& engine) {
    const std::vector<CarSpec>& cars = gameCatalogue(engine).value;
    return cars.empty() ? kLargestCar : carRoom(cars);
}

std::string levelStem(const std::string& mode, int number) {
    char stem[32];
    // Pads to two digits, so 7 gives "_07"; snprintf cuts the stem at 31 characters.
    std::snprintf(stem, sizeof stem, "%s_%02d", mode.c_str(), number);
    return stem;
}

const Loaded<std::optional<LevelData>>& gameLevel(platform::Engine& engine, const std::string& mode, int number,
                                                  glm::vec2 largestCar) {
    return cachedLevel(gameAssets(engine) / "levels" / (levelStem(mode, number) + ".lvl"), largestCar);
}

}  // namespace scenes
