// The pedal rules on their own: what the gas and brake pedals ask of the wheels at each speed.

#include "platform/vehicle/pedal_model.h"

#include <gtest/gtest.h>

#include "content/vehicles/vehicle_presets.h"

namespace platform {
namespace {

// Steps PedalModel by hand with a throttle from -1 to 1, a handbrake flag and a signed speed in
// m/s, and checks the forces, flags, direction and gear that come out. The speed is an input here,
// not a result of the forces, so a test can hold the car at any speed for as long as it likes. The
// model remembers its direction, its force ramp and how long a pedal has been held, so the updates
// within a test build on each other. Each test starts with a fresh model.
constexpr float kDt = 0.02f;
// Turns km/h into m/s: 36 km/h × kKmh is 10 m/s.
constexpr float kKmh = 1.0f / 3.6f;

class PedalModelTest : public ::testing::Test {
protected:
    // Holds the pedals for `seconds` at a constant speed; returns the last step's output.
    PedalOutput hold(float throttle, float speed, float seconds, bool handbrake = false) {
        PedalOutput out;
        // The small margin stops rounding in the summed time from adding a step: 0.1 s is meant to
        // be five steps of 0.02 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) out = pedals.update(throttle, handbrake, speed, kDt);
        return out;
    }
    // Brakes at a standstill for one step longer than the direction change takes. A failed ASSERT
    // leaves only this helper, and the calling test carries on.
    void engageReverse() {
        hold(-1.0f, 0.0f, settings.directionChangeSeconds + kDt);
        ASSERT_EQ(pedals.direction(), DriveDirection::Reverse);
    }

    // Declared before `pedals`, which is constructed from it.
    VehicleSettings settings = content::hatchbackSettings();
    PedalModel pedals{settings};
};

TEST_F(PedalModelTest, GasAtStandstillRampsTheDriveForceInOverTheRampTime) {
    const PedalOutput first = pedals.update(1.0f, false, 0.0f, kDt);
    // One step earns kDt / driveRampSeconds of the full force.
    EXPECT_NEAR(first.driveForce, settings.maxDriveForce * kDt / settings.driveRampSeconds, 1.0f);
    EXPECT_EQ(first.brakeForce, 0.0f);
    EXPECT_FALSE(first.holding);

    float seconds = kDt;
    PedalOutput out = first;
    // The time limit ends the loop if the force never reaches its maximum; the check on `seconds`
    // then reports it.
    while (out.driveForce < settings.maxDriveForce && seconds < 1.0f) {
        out = pedals.update(1.0f, false, 0.0f, kDt);
        seconds += kDt;
    }
    EXPECT_NEAR(seconds, settings.driveRampSeconds, kDt / 2);
    EXPECT_FLOAT_EQ(out.driveForce, settings.maxDriveForce);
}

TEST_F(PedalModelTest, EasingOffTheGasLowersTheForceAtOnce) {
    hold(1.0f, 2.0f, 0.5f);
    // One step is enough to drop from full force to 0.4 of it: the ramp limits a rising force, not
    // a falling one.
    EXPECT_FLOAT_EQ(pedals.update(0.4f, false, 2.0f, kDt).driveForce, 0.4f * settings.maxDriveForce);
}

TEST_F(PedalModelTest, DriveForceIsPowerLimitedAndFadesOutAtTopSpeed) {
    // Kilowatts to watts, so that dividing by a speed in m/s gives a force in newtons.
    const float power = settings.enginePowerKw * 1000.0f;
    const float top = settings.topSpeedKmh * kKmh;
    const float reverseTop = settings.reverseTopSpeedKmh * kKmh;
    struct Case {
        float throttle, speed, expected;
    };
    // The fade runs from 0.9 of top speed to top speed, so at 0.95 the factor is (1 - 0.95) / 0.1
    // = 0.5. Reverse rows use negative throttle, speed and force, and fade against the reverse top
    // speed.
    const Case cases[] = {
        {1.0f, 5.0f, settings.maxDriveForce},          // below the power limit
        {0.5f, 5.0f, 0.5f * settings.maxDriveForce},   // pedal travel scales it
        {1.0f, 0.9f * top, power / (0.9f * top)},      // power-limited, fade not reached
        {1.0f, 0.95f * top, 0.5f * power / (0.95f * top)},  // half-way through the fade
        {1.0f, top, 0.0f},
        {-1.0f, -0.5f * reverseTop, -settings.maxDriveForce},
        {-1.0f, -reverseTop, 0.0f},
    };
    for (const Case& c : cases) {
        // A new model per row, so that neither the ramp nor the direction carries over from the
        // row before.
        PedalModel model(settings);
        // A reverse row first holds the brake at a standstill until the direction changes; the
        // measured force then comes from reverse gear.
        if (c.throttle < 0.0f) {
            for (float t = 0.0f; t <= settings.directionChangeSeconds + 1e-4f; t += kDt) model.update(-1.0f, false, 0.0f, kDt);
        }
        PedalOutput out;
        // Thirty steps are 0.6 s, which has to outlast the ramp so that only the power limit, the
        // fade and the pedal shape the result.
        for (int i = 0; i < 30; ++i) out = model.update(c.throttle, false, c.speed, kDt);
        EXPECT_NEAR(out.driveForce, c.expected, 2.0f) << "throttle " << c.throttle << " speed " << c.speed;
    }
}

TEST_F(PedalModelTest, BrakePedalWhileRollingForwardBrakesInProportion) {
    for (const float pedal : {0.3f, 1.0f}) {
        // Each pedal value gets a single update, so the braking must match the pedal at once; this
        // model does not ramp it.
        const PedalOutput out = pedals.update(-pedal, false, 5.0f, kDt);
        EXPECT_FLOAT_EQ(out.brakeForce, pedal * settings.brakeForce);
        EXPECT_EQ(out.driveForce, 0.0f);
        EXPECT_EQ(pedals.direction(), DriveDirection::Forward);
    }
}

TEST_F(PedalModelTest, BrakeHeldAtStandstillHoldsForAMomentThenDrivesBackwards) {
    // Stops one step short of the direction change. The next hold continues the same count, and
    // its two steps carry it past the limit.
    PedalOutput out = hold(-1.0f, 0.0f, settings.directionChangeSeconds - kDt);
    EXPECT_TRUE(out.holding);
    EXPECT_TRUE(out.pedalBrakes);  // the brake lights show while the pedal holds the car
    EXPECT_FLOAT_EQ(out.brakeForce, settings.brakeForce);
    EXPECT_EQ(pedals.direction(), DriveDirection::Forward);

    hold(-1.0f, 0.0f, 2 * kDt);
    EXPECT_EQ(pedals.direction(), DriveDirection::Reverse);
    // Read one step after the change, when the brake has let go and the drive force has begun to
    // build backwards.
    out = pedals.update(-1.0f, false, 0.0f, kDt);
    EXPECT_FALSE(out.holding);
    EXPECT_FALSE(out.pedalBrakes);
    EXPECT_EQ(out.brakeForce, 0.0f);
    EXPECT_LT(out.driveForce, 0.0f);
}

TEST_F(PedalModelTest, GasWhileRollingBackwardsBrakesFirstThenDrivesForward) {
    engageReverse();
    // The direction is still reverse and the car rolls at 2 m/s, so the gas acts as a brake in
    // proportion to its travel: 0.8 of the full force.
    PedalOutput out = pedals.update(0.8f, false, -2.0f, kDt);
    EXPECT_FLOAT_EQ(out.brakeForce, 0.8f * settings.brakeForce);
    EXPECT_TRUE(out.pedalBrakes);
    EXPECT_EQ(out.driveForce, 0.0f);

    // The forward change also needs the pedal held at a standstill for the full waiting time.
    out = hold(0.8f, 0.0f, settings.directionChangeSeconds + kDt);
    EXPECT_EQ(pedals.direction(), DriveDirection::Forward);
    out = pedals.update(0.8f, false, 0.0f, kDt);
    EXPECT_GT(out.driveForce, 0.0f);
}

TEST_F(PedalModelTest, PedalTheWayTheCarAlreadyRollsChangesDirectionAtOnce) {
    // Rolling back down a slope in forward gear, the player presses the reverse pedal.
    const PedalOutput out = pedals.update(-1.0f, false, -2.0f, kDt);
    // No waiting time applies here, unlike at a standstill: one update changes the direction and
    // already drives.
    EXPECT_EQ(pedals.direction(), DriveDirection::Reverse);
    EXPECT_LT(out.driveForce, 0.0f);
    EXPECT_EQ(out.brakeForce, 0.0f);
}

TEST_F(PedalModelTest, NoPedalHoldsAtStandstillAndCoastsWhenRolling) {
    const float standstill = settings.standstillSpeedKmh * kKmh;
    // Rolling at 0.8 of the standstill speed, either way, still counts as standing.
    for (const float speed : {0.0f, 0.8f * standstill, -0.8f * standstill}) {
        const PedalOutput out = pedals.update(0.0f, false, speed, kDt);
        EXPECT_TRUE(out.holding) << speed;
        EXPECT_FALSE(out.pedalBrakes) << "the hold alone lights no brake lights";
        EXPECT_FLOAT_EQ(out.brakeForce, settings.brakeForce);
        EXPECT_FLOAT_EQ(out.slopeHold, 1.0f);
    }
    for (const float speed : {2.5f, -2.5f}) {
        const PedalOutput out = pedals.update(0.0f, false, speed, kDt);
        EXPECT_FALSE(out.holding) << speed;
        EXPECT_EQ(out.brakeForce, 0.0f);
        // Mass times deceleration. The value is a magnitude, the same for both signs of speed.
        EXPECT_FLOAT_EQ(out.coastForce, settings.coastDeceleration * settings.massKg);
    }
}

TEST_F(PedalModelTest, PedalTravelInsideTheDeadZoneCountsAsNoPedal) {
    // One percent of travel either way must leave the hold on, so a pedal resting slightly off
    // centre does not release the car.
    EXPECT_TRUE(pedals.update(0.01f, false, 0.0f, kDt).holding);
    EXPECT_TRUE(pedals.update(-0.01f, false, 0.0f, kDt).holding);
}

TEST_F(PedalModelTest, SlopeHoldIsFullAtStandstillAndFadesOverTheRampOnceRolling) {
    EXPECT_FLOAT_EQ(pedals.update(1.0f, false, 0.0f, kDt).slopeHold, 1.0f);
    // Rolling takes off one step's share, kDt / driveRampSeconds, per update. The hold on the next
    // line then runs a full ramp time and ends at zero, not below it.
    EXPECT_NEAR(pedals.update(1.0f, false, 1.0f, kDt).slopeHold, 1.0f - kDt / settings.driveRampSeconds, 1e-5f);
    EXPECT_FLOAT_EQ(hold(1.0f, 1.0f, settings.driveRampSeconds).slopeHold, 0.0f);
}

TEST_F(PedalModelTest, HandbrakeCutsTheDriveAndHoldsAtStandstill) {
    // Builds up the drive force first, so that the handbrake has something to cut.
    hold(1.0f, 5.0f, 0.5f);
    PedalOutput out = pedals.update(1.0f, true, 5.0f, kDt);
    EXPECT_EQ(out.driveForce, 0.0f);
    EXPECT_FLOAT_EQ(out.handbrakeForce, settings.handbrakeForce);
    EXPECT_FALSE(out.holding);
    EXPECT_FALSE(out.pedalBrakes);
    // The gas is still fully pressed, yet the handbrake keeps the car held.
    out = pedals.update(1.0f, true, 0.0f, kDt);
    EXPECT_TRUE(out.holding);
}

TEST_F(PedalModelTest, LimiterHoldsTheCarBackDownhillPastTopSpeed) {
    const float top = settings.topSpeedKmh * kKmh;
    // Exactly at top speed the drive has faded to nothing but the limiter does not yet pull back;
    // that begins beyond it.
    EXPECT_EQ(hold(1.0f, top, 0.5f).coastForce, 0.0f);
    const PedalOutput out = pedals.update(1.0f, false, 1.1f * top, kDt);
    EXPECT_GT(out.coastForce, 0.0f);
    EXPECT_EQ(out.driveForce, 0.0f);
}

TEST_F(PedalModelTest, GearShowsNeutralReverseAndSpeedBands) {
    EXPECT_EQ(pedals.gear(0.0f), 'N');  // parked, no pedal
    pedals.update(1.0f, false, 0.0f, kDt);
    EXPECT_EQ(pedals.gear(0.0f), '1');
    // Each gear covers an equal share of the top speed: 1.1 bands is second gear and 4.5 bands is
    // fifth. At 9 bands the number stays at the highest gear.
    const float band = settings.topSpeedKmh * kKmh / static_cast<float>(settings.displayGears);
    EXPECT_EQ(pedals.gear(0.9f * band), '1');
    EXPECT_EQ(pedals.gear(1.1f * band), '2');
    EXPECT_EQ(pedals.gear(4.5f * band), '5');
    EXPECT_EQ(pedals.gear(9.0f * band), '5');
    engageReverse();
    EXPECT_EQ(pedals.gear(-1.0f), 'R');

    VehicleSettings automatic = settings;
    // With no gears to count there is no band to divide by, and forward reads D.
    automatic.displayGears = 0;
    PedalModel plain(automatic);
    plain.update(1.0f, false, 3.0f, kDt);
    EXPECT_EQ(plain.gear(3.0f), 'D');
}

TEST_F(PedalModelTest, ResetParksTheCarInForward) {
    engageReverse();
    hold(-1.0f, -2.0f, 0.5f);
    pedals.reset();
    EXPECT_EQ(pedals.direction(), DriveDirection::Forward);
    EXPECT_EQ(pedals.gear(0.0f), 'N');
    // A force of one step's share shows that reset cleared the ramp as well as the direction.
    EXPECT_NEAR(pedals.update(1.0f, false, 0.0f, kDt).driveForce, settings.maxDriveForce * kDt / settings.driveRampSeconds, 1.0f);
}

}  // namespace
}  // namespace platform
