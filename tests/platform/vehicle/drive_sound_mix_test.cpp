// The driving sounds' rules on their own: the revs and loudness of the engine, the beeper, and
// when the tyres are heard.

#include "platform/vehicle/drive_sound_mix.h"

#include <cmath>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Feeds a table of car states to mixDriveSound, one call per row, and compares the revs, engine
// loudness, beeper and tyre level it returns. No engine or audio runs, and no state passes between
// rows. The expected revs fit 0.1 + 0.65 × share of top speed + 0.25 × throttle, and the loudness
// fits 0.5 + 0.2 × share + 0.3 × throttle: 30 of 60 km/h without gas gives 0.425 and 0.6.
TEST(DriveSoundMix, EngineRevsWithSpeedAndPedalAndTheTyresOnlyWhenWorkedHard) {
    struct Case {
        const char* what;
        // Filled by position: speed and top speed in km/h, reverse gear, throttle, brake,
        // steering, handbrake. Fields a row leaves out keep their defaults, so reordering the
        // struct would silently change the rows.
        DriveSoundInput in;
        float rpm;
        float volume;
        bool beeper;
        float tyres;
    };
    // Goes into the speeds, pedals and steering of one row, which must then give the same result
    // as idling.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"idling", {}, 0.1f, 0.5f, false, 0.0f},
        {"revving at a standstill", {0, 60, false, 1.0f}, 0.35f, 0.8f, false, 0.0f},
        {"flat out at top speed", {60, 60, false, 1.0f}, 1.0f, 1.0f, false, 0.0f},
        {"coasting at half speed", {30, 60, false, 0.0f}, 0.425f, 0.6f, false, 0.0f},
        {"reversing at the crawl: a short gear", {-10, 60, true, 1.0f}, 0.567f, 0.867f, true, 0.0f},
        {"standing in reverse gear still beeps", {0, 60, true}, 0.1f, 0.5f, true, 0.0f},
        {"a light brake at speed is quiet", {30, 60, false, 0, 0.5f}, 0.425f, 0.6f, false, 0.0f},
        {"a full brake from 30 km/h squeals", {30, 60, false, 0, 1.0f}, 0.425f, 0.6f, false, 1.0f},
        {"a full brake at parking speed does not", {9, 60, false, 0, 1.0f}, 0.1975f, 0.53f, false, 0.0f},
        {"three quarters brake at 17.5 km/h: a little",
         {17.5f, 60, false, 0, 0.75f},
         0.29f,
         0.558f,
         false,
         0.25f},
        {"full lock at 25 km/h squeals", {25, 60, false, 0.3f, 0, 1.0f}, 0.446f, 0.673f, false, 1.0f},
        {"full lock at a crawl does not", {6, 60, false, 0.3f, 0, 1.0f}, 0.24f, 0.61f, false, 0.0f},
        {"half lock at speed does not", {30, 60, false, 0.3f, 0, 0.5f}, 0.5f, 0.69f, false, 0.0f},
        {"the handbrake dragging at 10 km/h", {-10, 60, false, 0, 0, 0, true}, 0.208f, 0.533f, false, 0.5f},
        {"the handbrake at a standstill is silent", {0, 60, false, 0, 0, 0, true}, 0.1f, 0.5f, false, 0.0f},
        {"broken readings are no readings", {nan, nan, false, nan, nan, nan}, 0.1f, 0.5f, false, 0.0f},
        {"readings past their ranges are clamped",
         {200, 60, false, 5.0f, 5.0f, 5.0f},
         1.0f,
         1.0f,
         false,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DriveSoundMix mix = mixDriveSound(c.in);
        // The tolerance covers expected values rounded to three decimals, such as 0.567 for 0.35 +
        // 0.65 × 10/30 in reverse, where the share is taken of half the top speed.
        EXPECT_NEAR(mix.engineRpm, c.rpm, 0.002f);
        EXPECT_NEAR(mix.engineVolume, c.volume, 0.002f);
        EXPECT_EQ(mix.beeper, c.beeper);
        EXPECT_NEAR(mix.tyres, c.tyres, 0.002f);
    }
}

}  // namespace
}  // namespace platform
