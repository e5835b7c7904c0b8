// Numbered keys must match the stored names byte for byte: a wrong digit or separator
// silently reads a default and loses the player's cars.

#include "progress/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pairs a key produced by the key functions with the literal text it has to equal. Both are held
// as strings, so the comparison is by content, and a failure prints the two texts side by side.
struct BuiltKey {
    std::string built;
    std::string expected;
};

TEST(ProgressKeys, NumberedKeysArePrefixPlusPlainDecimal) {
    // One-, two- and three-digit numbers show that nothing is padded or cut: 1 gives
    // "unlockcarno1", not "unlockcarno01". Car keys join the number directly, while star keys put
    // an underscore on both sides of the mode.
    const BuiltKey cases[] = {
        {progress::unlockCarKey(1), "unlockcarno1"},
        {progress::unlockCarKey(12), "unlockcarno12"},
        {progress::unlockCarKey(100), "unlockcarno100"},
        {progress::totalVideosToUnlockCarKey(2), "totalVideosToUnlockCar2"},
        {progress::totalVideosToUnlockCarKey(14), "totalVideosToUnlockCar14"},
        {progress::videosLeftToUnlockCarKey(7), "videosLeftToUnlockCar7"},
        {progress::videosLeftToUnlockCarKey(10), "videosLeftToUnlockCar10"},
        {progress::bestStarsKey(progress::kModeCity, 1), "bestStars_city_1"},
        {progress::bestStarsKey(progress::kModeModern, 30), "bestStars_modern_30"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ProgressKeys, OnlyCarsOneToFourHavePaintKeys) {
    EXPECT_EQ(progress::carColorKey(1), "car1color");
    EXPECT_EQ(progress::carColorKey(2), "car2color");
    EXPECT_EQ(progress::carColorKey(3), "car3color");
    EXPECT_EQ(progress::carColorKey(4), "car4color");
    // Cars outside 1 to 4 yield an empty key, so a caller has to check for that before using it.
    for (int car : {0, 5, 6, -1}) EXPECT_TRUE(progress::carColorKey(car).empty()) << "car " << car;
}

TEST(ProgressKeys, FirstVideoTotalsCoverCarsTwoToFourteen) {
    // Rows sit on both sides of each step: 1 to 2 goes from 0 to 2 videos, 6 to 7 from 2 to 3, and
    // 14 to 15 back to 0.
    const struct {
        int car;
        int32_t videos;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {6, 2}, {7, 3}, {14, 3}, {15, 0}, {-2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(progress::firstVideosToUnlockCar(c.car), c.videos) << "car " << c.car;
}

TEST(ProgressStars, FewerContactsEarnMoreStars) {
    // The steps fall after 0 and after 2 contacts; a fourth contact still leaves one star.
    const struct {
        int contacts;
        int stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(progress::starsForContacts(c.contacts), c.stars) << c.contacts << " contacts";
}

}  // namespace
