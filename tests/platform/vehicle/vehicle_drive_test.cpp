// Drives on flat ground, read as a drive: forward, turn, stop, reverse, pull away, handbrake.

#include <cmath>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "drive_measures.h"
#include "content/vehicles/vehicle_presets.h"
#include "test_track.h"

namespace platform::test {
namespace {

// The values are pedal, steer and handbrake. The pedal is signed: -1 brakes a car rolling forward
// and, held at standstill, drives it backwards.
constexpr CarControl kGas{1.0f, 0.0f, false};
constexpr CarControl kBrake{-1.0f, 0.0f, false};
constexpr CarControl kIdle{};

// The sign of the target picks the direction: -10 is reached at -10 or below, and 0 counts as a
// forward target.
bool reached(const Vehicle& car, float kmh) { return kmh >= 0 ? car.speedKmh() >= kmh : car.speedKmh() <= kmh; }

// gtest builds a new fixture for each test, so no track or settings carry over. The track starts
// without a car, and a test must call placeCar before using the helpers.
class FlatDrive : public ::testing::Test {
protected:
    // Full gas until `kmh`, at most 20 s.
    void speedUpTo(float kmh) {
        // A negative target uses the brake pedal, which turns into reverse from standstill. A
        // failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(track.runUntil(kmh >= 0 ? kGas : kBrake, [&](const Vehicle& c) { return reached(c, kmh); }, 20.0f));
    }
    // Brake pedal until the car is held; returns the seconds it took.
    float brakeToHold(const CarControl& control = kBrake) {
        float seconds = 0.0f;
        // Ends at the first held step, since a pedal kept down after that would engage reverse.
        // The cap of 10 s ends the loop without failing the test.
        while (!track.car().holding() && seconds < 10.0f) {
            track.step(control);
            seconds += kStep;
        }
        return seconds;
    }

    VehicleSettings settings = content::hatchbackSettings();
    TestTrack track;
};

// The parameter is the start heading in degrees.
class DriveStraight : public FlatDrive, public ::testing::WithParamInterface<float> {};

TEST_P(DriveStraight, FullGasMovesAlongTheHeadingAndSettlesAtTopSpeed) {
    // Starting off the origin and on several headings keeps the result from leaning on a world
    // axis.
    track.placeCar(settings, 5.0f, -3.0f, GetParam());
    const glm::vec3 start = track.position();
    const glm::vec3 heading = track.forward();
    const float startYaw = track.headingDeg();

    float lastSpeed = 0.0f;
    // Six half-second runs make 3 s, and each must add more than 5 km/h, so a stall in the middle
    // of the pull shows up.
    for (int half = 1; half <= 6; ++half) {
        track.run(kGas, 0.5f);
        EXPECT_GT(track.car().speedKmh(), lastSpeed + 5.0f) << "at " << 0.5f * half << " s";
        lastSpeed = track.car().speedKmh();
    }
    // No faster than the drive force allows, not much slower either.
    const float ideal = 0.5f * settings.maxDriveForce / settings.massKg * 3.0f * 3.0f;
    // The ideal is ½at² at full drive force over those 3 s. The force ramps in, so the car must
    // fall short of it, but by less than 15 percent.
    EXPECT_LT(along(start, heading, track.position()), ideal);
    EXPECT_GT(along(start, heading, track.position()), 0.85f * ideal);
    EXPECT_LT(across(start, heading, track.position()), 0.02f);
    EXPECT_NEAR(track.headingDeg(), startYaw, 0.2f);

    float fastest = 0.0f;
    // Another 12 s of gas. The peak is kept at each step so that an overshoot counts even if the
    // speed settles afterwards.
    for (int i = 0; i < 600; ++i) {
        track.step(kGas);
        fastest = std::fmax(fastest, track.car().speedKmh());
    }
    EXPECT_LE(fastest, settings.topSpeedKmh + 0.3f);
    EXPECT_GE(track.car().speedKmh(), settings.topSpeedKmh - 0.5f);
    EXPECT_LT(across(start, heading, track.position()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Headings, DriveStraight, ::testing::Values(0.0f, 90.0f, -135.0f));

// The parameter is the steer input: 1 is full right, -1 full left.
class TurnAtFullLock : public FlatDrive, public ::testing::WithParamInterface<float> {};

TEST_P(TurnAtFullLock, CirclesAtWheelbaseOverTanLockLapAfterLap) {
    const float steer = GetParam();
    track.placeCar(settings);
    // A crawl of 6 km/h keeps tyre slip small, so the geometric turning radius applies. The
    // throttle is worked out anew from the current speed at each step.
    auto crawl = [steer](const Vehicle& car) { return CarControl{cruiseThrottle(car, 6.0f), steer, false}; };
    track.drive(5.0f, crawl);  // lock reached, speed steady

    // For a car facing +Z, forward × up is -X, so the sign is flipped to get the right-hand side.
    const glm::vec3 right = glm::cross(track.forward(), glm::vec3(0.0f, 1.0f, 0.0f)) * -1.0f;
    const glm::vec3 axleAtStart = track.rearAxleCentre();
    std::vector<glm::vec2> laps[2];
    float turned = 0.0f;
    float yaw = track.headingDeg();
    for (int steps = 0; turned < 720.0f; ++steps) {
        // 5000 steps are 100 s, a bound that keeps a car that doesn't turn from looping forever.
        ASSERT_LT(steps, 5000) << "the car is not turning";
        track.step(crawl(track.car()));
        const float now = track.headingDeg();
        // The remainder undoes the wrap at ±180: going from 179 to -179 is -358, which becomes 2.
        // The absolute value makes left and right turns both count up.
        turned += std::fabs(std::remainder(now - yaw, 360.0f));
        yaw = now;
        const glm::vec3 axle = track.rearAxleCentre();
        // The step that passes 360 degrees already belongs to the second lap, because turned was
        // updated above.
        laps[turned < 360.0f ? 0 : 1].push_back({axle.x, axle.z});
    }
    // Bicycle model: the rear axle centre circles at wheelbase / tan(lock). A 2.5 m wheelbase at
    // 30 degrees would give 4.33 m.
    const float expected = settings.wheelbase / std::tan(glm::radians(settings.steeringLockDeg));
    const Circle first = fitCircle(laps[0]);
    const Circle second = fitCircle(laps[1]);
    EXPECT_NEAR(first.radius, expected, 0.03f * expected);
    // Comparing the laps with each other, radius and centre, catches a slow spiral or drift that
    // the 3 percent tolerance above would let through.
    EXPECT_NEAR(second.radius, first.radius, 0.01f);
    EXPECT_LT(glm::distance(first.centre, second.centre), 0.02f);
    EXPECT_LT(first.worstError, 0.02f);
    // Positive steer turns right: the centre is on the car's right (+X) side.
    const glm::vec3 toCentre = glm::vec3(first.centre.x, 0.0f, first.centre.y) - axleAtStart;
    // Multiplying by steer makes a left turn, whose centre has a negative dot product, pass the
    // same positive bound.
    EXPECT_GT(glm::dot(toCentre, right) * steer, 0.9f * expected);
}

INSTANTIATE_TEST_SUITE_P(RightAndLeft, TurnAtFullLock, ::testing::Values(1.0f, -1.0f));

TEST_F(FlatDrive, BrakesFrom30KmhWithinTheBrakingDistanceAndStaysStraight) {
    track.placeCar(settings);
    speedUpTo(30.0f);
    const glm::vec3 start = track.position();
    const glm::vec3 heading = track.forward();
    const float v = track.car().speedKmh() / 3.6f;
    brakeToHold();
    // Stopping distance at constant deceleration, v² / 2a with a = force / mass. From 30 km/h
    // (8.33 m/s) at 6 m/s² it would be about 5.8 m.
    const float ideal = v * v / (2.0f * settings.brakeForce / settings.massKg);
    const float distance = along(start, heading, track.position());
    EXPECT_GT(distance, 0.95f * ideal);
    EXPECT_LT(distance, 1.1f * ideal);
    EXPECT_LT(across(start, heading, track.position()), 0.02f);
    // The car still reports braking after it has come to rest, as the pedal is down.
    EXPECT_TRUE(track.car().braking());
}

TEST_F(FlatDrive, BrakeHeldAtStandstillEngagesReverseThenBacksUp) {
    track.placeCar(settings);
    track.run(kIdle, 0.5f);  // the springs take the car's weight
    const glm::vec3 start = track.position();
    const glm::vec3 heading = track.forward();
    // Stops one step short of the direction-change delay, so reverse must not have engaged and the
    // car must not have crept.
    track.run(kBrake, settings.directionChangeSeconds - kStep);
    EXPECT_NE(track.car().gear(), 'R');
    EXPECT_TRUE(track.car().holding());
    EXPECT_LT(glm::distance(track.position(), start), 0.001f);

    // The pedal has been held throughout, so these 2 s run past the delay and leave time to build
    // up reverse speed.
    track.run(kBrake, 2.0f);
    EXPECT_EQ(track.car().gear(), 'R');
    EXPECT_LT(track.car().speedKmh(), -5.0f);
    EXPECT_LT(along(start, heading, track.position()), -1.0f);

    track.run(kBrake, 6.0f);
    EXPECT_NEAR(track.car().speedKmh(), -settings.reverseTopSpeedKmh, 0.3f);
    EXPECT_LT(across(start, heading, track.position()), 0.02f);
}

TEST_F(FlatDrive, GasWhileReversingBrakesFirstThenDrivesForward) {
    track.placeCar(settings);
    // 95 percent of the limit, because the speed only settles near the top value and might never
    // reach it exactly.
    speedUpTo(-0.95f * settings.reverseTopSpeedKmh);
    const float from = track.car().speedKmh() / 3.6f;
    float seconds = 0.0f;
    // Speed is negative here, so the loop runs until the car is within the standstill band,
    // counting the time taken.
    while (track.car().speedKmh() < -settings.standstillSpeedKmh) {
        track.step(kGas);
        seconds += kStep;
        ASSERT_LT(seconds, 5.0f);
    }
    // Stopped at brake strength, not at the (weaker) drive force's pace.
    const float deceleration = -from / seconds;
    // The average treats the small speed left at the end as zero; the 15 percent tolerance takes
    // in that and the pedal's response.
    EXPECT_NEAR(deceleration, settings.brakeForce / settings.massKg, 0.15f * settings.brakeForce / settings.massKg);

    track.run(kGas, 3.0f);
    EXPECT_GT(track.car().speedKmh(), 10.0f);
    EXPECT_NE(track.car().gear(), 'R');
}

// A plain function, because NamedCar stores a function pointer. Only the driven wheels differ from
// the hatchback.
VehicleSettings allWheelDriveHatchback() {
    VehicleSettings s = content::hatchbackSettings();
    s.drive = DriveWheels::All;
    return s;
}

class PullAway : public FlatDrive, public ::testing::WithParamInterface<NamedCar> {};

TEST_P(PullAway, DriveForceRampsInWithoutAJolt) {
    // Must come before placeCar, which builds the car from these settings; the fixture starts with
    // the hatchback.
    settings = GetParam().make();
    track.placeCar(settings);
    track.run(kIdle, 0.5f);
    const float full = settings.maxDriveForce / settings.massKg;
    // The acceleration one step may add while the force ramps in. With full = 4 m/s² and a 0.2 s
    // ramp it would be 0.4.
    const float rampSlope = full * kStep / settings.driveRampSeconds;  // m/s² per step
    float speed = 0.0f;
    float previous = 0.0f;
    float height = track.chassis().getWorldTransform().getOrigin().y();
    // 0.3 s is 15 steps, which must be enough for the ramp to finish, as the check after the loop
    // asks for 90 percent of full force.
    for (int i = 0; i < static_cast<int>(0.3f / kStep); ++i) {
        track.step(kGas);
        const float now = track.car().speedKmh() / 3.6f;
        // Acceleration comes from the speed difference between steps, so a one-step spike isn't
        // averaged away.
        const float acceleration = (now - speed) / kStep;
        if (i == 0) {
            EXPECT_LT(acceleration, 1.5f * rampSlope);
        }
        EXPECT_LT(acceleration, 1.05f * full) << "step " << i;
        // This is the jolt check: acceleration may change by at most one and a half ramp steps,
        // upwards or downwards.
        EXPECT_LT(std::fabs(acceleration - previous), 1.5f * rampSlope) << "step " << i;
        // No bounce or pitch kick either (heights, since Bullet reports velocity mid-step).
        const float newHeight = track.chassis().getWorldTransform().getOrigin().y();
        // The limit of 0.02 m/s allows 0.4 mm of height change in a step.
        EXPECT_LT(std::fabs(newHeight - height) / kStep, 0.02f) << "step " << i;
        EXPECT_LT(track.chassis().getAngularVelocity().length(), 0.1f) << "step " << i;
        height = newHeight;
        speed = now;
        previous = acceleration;
    }
    EXPECT_GT(previous, 0.9f * full);
}

// The lambda labels the instances by car. gtest accepts only letters, digits and underscores
// there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Cars, PullAway,
                         ::testing::Values(NamedCar{"hatchback", &content::hatchbackSettings}, NamedCar{"bus", &content::busSettings},
                                           NamedCar{"sports", &content::sportsCarSettings},
                                           NamedCar{"allWheelDrive", &allWheelDriveHatchback}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlatDrive, HandbrakeLocksTheRearWheelsAndStopsTheCar) {
    track.placeCar(settings);
    speedUpTo(20.0f);
    const float v = track.car().speedKmh() / 3.6f;
    const glm::vec3 start = track.position();
    // Taken before the handbrake goes on. A locked wheel must keep this angle relative to the body
    // at every later step.
    const float rearSpin = spinAngle(track.rotation(), track.car().wheelTransform(kRearLeft).rotation);
    float frontTurned = 0.0f;
    float front = spinAngle(track.rotation(), track.car().wheelTransform(kFrontLeft).rotation);
    const CarControl handbrake{1.0f, 0.0f, true};  // the handbrake wins over the gas
    for (int steps = 0; !track.car().holding(); ++steps) {
        ASSERT_LT(steps, 500) << "never came to a stop";
        track.step(handbrake);
        for (const int rear : {kRearLeft, kRearRight}) {
            ASSERT_NEAR(spinAngle(track.rotation(), track.car().wheelTransform(rear).rotation), rearSpin, 1e-4f);
        }
        const float now = spinAngle(track.rotation(), track.car().wheelTransform(kFrontLeft).rotation);
        // Sums the shortest turn between steps, which is right as long as the wheel turns less
        // than half a revolution in 0.02 s.
        frontTurned += std::fabs(std::remainder(now - front, 2.0f * glm::pi<float>()));
        front = now;
    }
    const float ideal = v * v / (2.0f * settings.handbrakeForce / settings.massKg);
    EXPECT_LT(glm::distance(track.position(), start), 1.15f * ideal);
    // Rolling without slip turns a wheel by distance / radius, so this shows that the front wheels
    // were left free.
    EXPECT_GT(frontTurned, 0.9f * glm::distance(track.position(), start) / settings.wheelRadius);
}

TEST_F(FlatDrive, WheelPosesSitAtTheCornersAndTurnWithTheSteering) {
    track.placeCar(settings, 2.0f, 1.0f, 30.0f);
    track.run(kIdle, 0.5f);
    const glm::quat body = track.rotation();
    const glm::vec3 origin = track.position();
    for (int i = 0; i < kWheelCount; ++i) {
        const VehiclePose wheel = track.car().wheelTransform(i);
        // Moves the hub into the car's own frame, so the checks hold for any position and heading.
        const glm::vec3 local = glm::inverse(body) * (wheel.position - origin);
        const bool left = i == kFrontLeft || i == kRearLeft;
        const bool front = i == kFrontLeft || i == kFrontRight;
        EXPECT_NEAR(local.x, (left ? -0.5f : 0.5f) * settings.trackWidth, 1e-3f) << i;
        EXPECT_NEAR(local.z, (front ? 0.5f : -0.5f) * settings.wheelbase, 1e-3f) << i;
        // The reference point lies on the ground, so a hub sits one wheel radius above it.
        EXPECT_NEAR(local.y, settings.wheelRadius, 0.01f) << i;
        EXPECT_LT(angleBetweenDeg(wheel.rotation, body), 0.1f) << i;
    }

    track.run(CarControl{0.0f, 1.0f, false}, 1.0f);
    auto yawInCar = [&](int wheel) {
        // Uses the body rotation from before the steering, which still fits because the car stands
        // without any pedal.
        const glm::vec3 f = glm::inverse(body) * (track.car().wheelTransform(wheel).rotation * glm::vec3(0, 0, 1));
        return glm::degrees(std::atan2(f.x, f.z));
    };
    EXPECT_NEAR(track.car().steeringAngleDeg(), settings.steeringLockDeg, 1e-3f);
    // The front wheels take different angles around the steering angle: in a right turn the right
    // one is nearer the centre and turns more sharply.
    EXPECT_GT(yawInCar(kFrontRight), settings.steeringLockDeg);  // inner wheel
    EXPECT_LT(yawInCar(kFrontLeft), settings.steeringLockDeg);
    EXPECT_GT(yawInCar(kFrontLeft), 0.0f);
    EXPECT_NEAR(yawInCar(kRearLeft), 0.0f, 0.05f);

    // Valid indices run from 0 to kWheelCount - 1; both neighbours of that range must throw.
    EXPECT_THROW(track.car().wheelTransform(kWheelCount), std::out_of_range);
    EXPECT_THROW(track.car().wheelTransform(-1), std::out_of_range);
}

TEST_F(FlatDrive, WheelsSpinForwardByDistanceOverRadius) {
    track.placeCar(settings);
    const glm::vec3 start = track.position();
    track.drive(1.2f, [](const Vehicle& car) { return CarControl{cruiseThrottle(car, 3.0f), 0.0f, false}; });
    // Compared without subtracting a start angle, so it relies on a new car's wheels starting at
    // zero spin.
    const float spun = spinAngle(track.rotation(), track.car().wheelTransform(kRearRight).rotation);
    const float rolled = glm::distance(track.position(), start) / settings.wheelRadius;
    ASSERT_LT(rolled, glm::pi<float>());  // still inside one half turn, so the angle is unambiguous
    EXPECT_NEAR(spun, rolled, 0.05f);
}

TEST_F(FlatDrive, ResetParksTheCarAtThePoseAtRest) {
    track.placeCar(settings);
    // Reversing with the wheels turned gives reset a speed, a gear and a steering angle to clear.
    speedUpTo(-10.0f);
    track.run(CarControl{-1.0f, 1.0f, false}, 0.5f);
    const VehiclePose target = track.groundPose(20.0f, 10.0f, 90.0f);
    track.car().reset(target);
    EXPECT_LT(glm::distance(track.position(), target.position), 1e-4f);
    EXPECT_LT(angleBetweenDeg(track.rotation(), target.rotation), 0.01f);
    EXPECT_EQ(track.car().speedKmh(), 0.0f);
    EXPECT_EQ(track.car().steeringAngleDeg(), 0.0f);
    EXPECT_EQ(track.car().gear(), 'N');

    // The car may settle on its springs after the reset, but only within 5 mm.
    track.run(kIdle, 2.0f);
    EXPECT_LT(glm::distance(track.position(), target.position), 0.005f);
    track.run(kGas, 1.0f);
    EXPECT_GT(track.car().speedKmh(), 5.0f);  // forward gear again

    const glm::vec3 before = track.position();
    const float nan = std::nanf("");
    // A NaN position and a zero-length quaternion are both refused. The exact comparison below
    // requires that a refused reset leaves the car where it was.
    EXPECT_THROW(track.car().reset(VehiclePose{{nan, 0, 0}, glm::quat(1, 0, 0, 0)}), std::invalid_argument);
    EXPECT_THROW(track.car().reset(VehiclePose{{0, 0, 0}, glm::quat(0, 0, 0, 0)}), std::invalid_argument);
    EXPECT_EQ(track.position(), before);
}

TEST_F(FlatDrive, BrokenInputIsReadAsNoInput) {
    track.placeCar(settings);
    track.run(kIdle, 0.5f);
    const glm::vec3 start = track.position();
    const float nan = std::nanf("");
    track.run(CarControl{nan, nan, false}, 1.0f);
    track.run(CarControl{INFINITY, -INFINITY, false}, 1.0f);
    EXPECT_LT(glm::distance(track.position(), start), 0.001f);
    EXPECT_TRUE(track.car().holding());

    // A step of no time, or of a broken length, changes nothing.
    for (const float dt : {0.0f, -0.02f, nan, INFINITY}) {
        // Calls update without stepping the world, so the steering angle shows directly whether
        // the bad time step was ignored.
        track.car().update(CarControl{1.0f, 1.0f, false}, dt);
        EXPECT_EQ(track.car().steeringAngleDeg(), 0.0f) << dt;
    }

    // Out-of-range axes are clamped: 5 drives like 1.
    TestTrack other;
    other.placeCar(settings);
    // 2.5 s matches the 0.5 + 1 + 1 s above, 125 steps each, so both cars start the last second
    // alike and the speeds can be compared to within float rounding.
    other.run(kIdle, 2.5f);  // the same history as the car above
    track.run(CarControl{5.0f, 0.0f, false}, 1.0f);
    other.run(kGas, 1.0f);
    EXPECT_FLOAT_EQ(track.car().speedKmh(), other.car().speedKmh());
}

}  // namespace
}  // namespace platform::test
