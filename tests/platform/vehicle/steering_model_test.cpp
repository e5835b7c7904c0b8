// Steering on its own: rate limit, speed-sensitive lock, and Ackermann geometry.

#include "platform/vehicle/steering_model.h"

#include <cmath>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "content/vehicles/vehicle_presets.h"

namespace platform {
namespace {

// Checks three layers of steering: SteeringModel moves an angle towards its target over time,
// steeringLock limits that angle by speed, and ackermann splits it between the two front wheels.
// Only the model keeps state, so its tests depend on the order of updates; the other two are plain
// functions of their arguments. Angles are in radians, with positive to the right.
constexpr float kDt = 0.02f;
constexpr float kKmh = 1.0f / 3.6f;

TEST(SteeringModel, TurnsTowardsTheTargetAtTheSteeringRateWithoutOvershoot) {
    const VehicleSettings s = content::hatchbackSettings();
    SteeringModel steering(s);
    const float perStep = glm::radians(s.steeringRateDegPerSecond) * kDt;
    const float lock = glm::radians(s.steeringLockDeg);

    EXPECT_NEAR(steering.update(1.0f, 0.0f, kDt), perStep, 1e-6f);
    int steps = 1;
    // The step limit ends the loop if the angle never reaches the lock.
    while (steering.angle() < lock && steps < 1000) {
        const float before = steering.angle();
        steering.update(1.0f, 0.0f, kDt);
        EXPECT_LE(steering.angle() - before, perStep + 1e-6f);
        ++steps;
    }
    EXPECT_FLOAT_EQ(steering.angle(), lock);
    // The last step is cut short to land on the lock: a lock worth 4.5 steps takes 5.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(lock / perStep)));
    steering.update(1.0f, 0.0f, kDt);
    EXPECT_FLOAT_EQ(steering.angle(), lock);

    // Straight back, at the same rate.
    EXPECT_NEAR(steering.update(0.0f, 0.0f, kDt), lock - perStep, 1e-6f);
    steering.reset();
    EXPECT_EQ(steering.angle(), 0.0f);
}

TEST(SteeringModel, FollowsPartialInputAndTheLockAtSpeed) {
    const VehicleSettings s = content::hatchbackSettings();
    SteeringModel steering(s);
    // A hundred steps are 2 s, meant to be ample for the angle to settle. Half input aims at half
    // the lock, and the sign gives the side.
    for (int i = 0; i < 100; ++i) steering.update(-0.5f, 0.0f, kDt);
    EXPECT_NEAR(steering.angle(), -0.5f * glm::radians(s.steeringLockDeg), 1e-6f);
    for (int i = 0; i < 100; ++i) steering.update(1.0f, s.topSpeedKmh * kKmh, kDt);
    EXPECT_NEAR(steering.angle(), s.steeringLockAtTopSpeed * glm::radians(s.steeringLockDeg), 1e-6f);
}

TEST(SteeringLock, FullAtParkingSpeedShrinkingLinearlyToTheTopSpeedShare) {
    // A copy with round numbers, so the expected shares do not depend on how the hatchback is
    // tuned.
    VehicleSettings s = content::hatchbackSettings();
    s.steeringLockDeg = 40.0f;
    s.steeringLockAtTopSpeed = 0.25f;
    s.fullLockSpeedKmh = 10.0f;
    s.topSpeedKmh = 50.0f;
    struct Case {
        float kmh, share;
    };
    // At 30 km/h, half-way from 10 to 50, the share is 1 - 0.5 × (1 - 0.25) = 0.625. Reversing
    // counts by its absolute speed, and beyond top speed the share stays at 0.25.
    const Case cases[] = {{0, 1}, {10, 1}, {-8, 1}, {30, 0.625f}, {-30, 0.625f}, {50, 0.25f}, {90, 0.25f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(steeringLock(s, c.kmh * kKmh), glm::radians(40.0f) * c.share, 1e-5f) << c.kmh << " km/h";
    }
}

TEST(Ackermann, BothFrontWheelsAimAtOneTurnCentreOnTheRearAxleLine) {
    const VehicleSettings s = content::busSettings();
    for (const float degrees : {3.0f, 20.0f, 40.0f, -20.0f}) {
        const float angle = glm::radians(degrees);
        const FrontWheelAngles wheels = ackermann(s, angle);
        // Distance from the turn centre to the middle of the rear axle. Each front wheel's own
        // radius is half a track width shorter or longer.
        const float radius = s.wheelbase / std::tan(std::fabs(angle));
        const float half = 0.5f * s.trackWidth;
        // Turning right the centre is to the right: the right wheel is inside.
        const float inner = degrees > 0 ? wheels.right : -wheels.left;
        // Both angles are negative in a left turn, so they are negated to compare as positive
        // values.
        const float outer = degrees > 0 ? wheels.left : -wheels.right;
        EXPECT_NEAR(std::tan(inner), s.wheelbase / (radius - half), 1e-4f) << degrees;
        EXPECT_NEAR(std::tan(outer), s.wheelbase / (radius + half), 1e-4f) << degrees;
        // The inner wheel follows a tighter circle and must turn more than the steering angle, the
        // outer one less.
        EXPECT_GT(inner, std::fabs(angle));
        EXPECT_LT(outer, std::fabs(angle));
    }
    // Straight ahead the turn radius has no finite value, so zero is checked apart from the loop
    // and must give exact zeros.
    const FrontWheelAngles straight = ackermann(s, 0.0f);
    EXPECT_EQ(straight.left, 0.0f);
    EXPECT_EQ(straight.right, 0.0f);
}

}  // namespace
}  // namespace platform
