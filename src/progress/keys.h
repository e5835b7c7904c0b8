#pragma once
// Every key the game keeps in the save store, the only state that outlives a run. Behaviours read
// and write these keys directly; the menu hands "modeName", "levelNo" and "carNo" to the play scene
// through the store. Keys are exact and case-sensitive. An absent key reads 0, 0.0f or "", and
// most counters rely on that. Nothing is ever deleted or renamed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace progress {

// Progress and coins.
inline constexpr std::string_view kPlayerCoins = "playerCoins";        // int: coin balance
inline constexpr std::string_view kCityCompLevels = "cityCompLevels";  // int: unlocked "city" levels, 1..30
inline constexpr std::string_view kModernCompLevels = "modernCompLevels";  // int: unlocked "modern" levels

// Hand-over from the menu to the play scene.
inline constexpr std::string_view kModeName = "modeName";  // text: kModeCity or kModeModern
inline constexpr std::string_view kLevelNo = "levelNo";    // int: 1-based level within the mode
inline constexpr std::string_view kCarNo = "carNo";        // int: 1-based car of the garage

/// Levels in each mode, numbered 1..kLevelsPerMode.
inline constexpr int kLevelsPerMode = 30;
/// Cars in the garage, numbered 1..kCarCount.
inline constexpr int kCarCount = 14;

// Values of kModeName.
inline constexpr std::string_view kModeCity = "city";
inline constexpr std::string_view kModeModern = "modern";

// Garage. Numbered keys are the prefix followed by the car number in decimal, no leading zeros.
inline constexpr std::string_view kUnlockCarNoPrefix = "unlockcarno";  // int: car owned when present (1)
inline constexpr std::string_view kTotalVideosToUnlockCarPrefix =
    "totalVideosToUnlockCar";  // int: videos needed
inline constexpr std::string_view kVideosLeftToUnlockCarPrefix =
    "videosLeftToUnlockCar";                                 // int: videos watched
inline constexpr std::string_view kCar1Color = "car1color";  // int: paint swatch index of car 1
inline constexpr std::string_view kCar2Color = "car2color";  // int: paint swatch index of car 2
inline constexpr std::string_view kCar3Color = "car3color";  // int: paint swatch index of car 3
inline constexpr std::string_view kCar4Color = "car4color";  // int: paint swatch index of car 4

// Settings.
inline constexpr std::string_view kVol = "Vol";  // float: volume of the slider moved last; 0.0 until then

// Our own keys, none of them among the game's first keys: a player's best result of each level
// and the accessibility switches. Switches are int 1 = on; absent (0) = off.
inline constexpr std::string_view kBestStarsPrefix = "bestStars_";  // int: best stars 1..3; 0 = never completed
inline constexpr std::string_view kReducedMotion = "reducedMotion";  // int: no camera shake, a gentler follow
inline constexpr std::string_view kLeftHanded = "leftHanded";  // int: pedals on the left, steering on the right

// Result buttons of the play scene.
inline constexpr std::string_view kBtnPressed = "btnPressed";  // text: kBtnHome, kBtnRetry or kBtnNext
inline constexpr std::string_view kBtnHome = "home";
inline constexpr std::string_view kBtnRetry = "retry";
inline constexpr std::string_view kBtnNext = "next";

// Ad-free day earned by watching ads.
inline constexpr std::string_view kWatchAds = "WatchAds";  // int: videos watched towards the day, 0..4
inline constexpr std::string_view kYear = "Year";    // int: local year the day began; 0 = no day recorded
inline constexpr std::string_view kMonth = "Month";  // int: month 1..12 the day began
inline constexpr std::string_view kDay = "Day";      // int: day of the month 1..31 the day began
inline constexpr std::string_view kHour = "Hour";    // int: hour 0..23 the day began
inline constexpr std::string_view kMin = "Min";      // int: minute 0..59 the day began
inline constexpr std::string_view kSec = "Sec";      // int: second 0..59 the day began

// First values, written by the first menu start (coins and both progress keys only when
// kPlayerCoins is absent; the others wherever their key is absent).
inline constexpr int32_t kFirstPlayerCoins = 1000;
inline constexpr int32_t kFirstCompLevels = 1;  // both kCityCompLevels and kModernCompLevels
inline constexpr int32_t kCarOwned = 1;         // the only value an "unlockcarno" key ever holds
inline constexpr int32_t kFirstOwnedCar = 1;    // car 1 is owned from the first start on
inline constexpr int32_t kFirstCarColor = 0;    // paint swatch of cars 1-4
inline constexpr int32_t kFirstWatchAds = 0;    // seeded when a video of the ad-free offer first pays
inline constexpr int32_t kFirstVideosCars2To6 = 2;
inline constexpr int32_t kFirstVideosCars7To14 = 3;

/// The cars that have a paint key, in the order the paint controller visits them.
inline constexpr std::array<std::string_view, 4> kCarColorKeys = {kCar1Color, kCar2Color, kCar3Color,
                                                                  kCar4Color};

/// "unlockcarno" + car, e.g. 12 -> "unlockcarno12"; car is a 1-based car number.
inline std::string unlockCarKey(int car) {
    return std::string(kUnlockCarNoPrefix) + std::to_string(car);
}

/// "totalVideosToUnlockCar" + car; car is a 1-based car number.
inline std::string totalVideosToUnlockCarKey(int car) {
    return std::string(kTotalVideosToUnlockCarPrefix) + std::to_string(car);
}

/// "videosLeftToUnlockCar" + car; car is a 1-based car number.
inline std::string videosLeftToUnlockCarKey(int car) {
    return std::string(kVideosLeftToUnlockCarPrefix) + std::to_string(car);
}

/// "bestStars_" + mode + "_" + level, e.g. ("city", 7) -> "bestStars_city_7"; mode is kModeCity
/// or kModeModern, level 1-based.
inline std::string bestStarsKey(std::string_view mode, int level) {
    return std::string(kBestStarsPrefix) + std::string(mode) + "_" + std::to_string(level);
}

/// Stars a completed level earns for its counted contacts (>= 0): 3 with none, 2 with one or two,
/// 1 with more.
constexpr int starsForContacts(int contacts) {
    if (contacts <= 0) return 3;
    return contacts <= 2 ? 2 : 1;
}

/// "car1color" .. "car4color" for cars 1-4; empty for every other car (cars 5 and up have no paint).
constexpr std::string_view carColorKey(int car) {
    return car >= 1 && car <= static_cast<int>(kCarColorKeys.size()) ? kCarColorKeys[car - 1]
                                                                     : std::string_view{};
}

/// Videos that unlock `car`, seeded where absent: 2 for cars 2-6, 3 for cars 7-14, 0 (no total) otherwise.
constexpr int32_t firstVideosToUnlockCar(int car) {
    if (car >= 2 && car <= 6) return kFirstVideosCars2To6;
    if (car >= 7 && car <= 14) return kFirstVideosCars7To14;
    return 0;
}

}  // namespace progress
