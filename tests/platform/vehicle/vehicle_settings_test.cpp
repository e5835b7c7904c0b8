// Settings that cannot build a car are refused with a line per problem, and nothing is built.

#include "platform/vehicle/vehicle_settings.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/vehicle/chassis_body.h"
#include "platform/vehicle/vehicle.h"
#include "content/vehicles/vehicle_presets.h"
#include "test_track.h"

namespace platform {
namespace {

TEST(VehicleSettings, DefaultsAndPresetsAreValid) {
    EXPECT_TRUE(validate(VehicleSettings{}).empty());
    // Presets go through both entry points: validate returns a list of problems, while
    // requireValid throws if there are any.
    for (const VehicleSettings& s : {content::hatchbackSettings(), content::busSettings(), content::sportsCarSettings()}) {
        EXPECT_TRUE(validate(s).empty());
        EXPECT_NO_THROW(requireValid(s));
    }
}

// Each case spoils one field of otherwise valid defaults, so exactly one problem must come back.
// This also catches a bad value that sets off a second message about another field.
TEST(VehicleSettings, EachBrokenFieldIsNamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* field;
        std::function<void(VehicleSettings&)> breakIt;
    };
    // NaN is among the values because it fails every ordered comparison, so a check written only
    // as "too small or too large" would let it pass. The full-lock speed case sits right on its
    // limit: equal to top speed is already refused.
    const Case cases[] = {
        {"massKg", [](VehicleSettings& s) { s.massKg = -5.0f; }},
        {"massKg", [&](VehicleSettings& s) { s.massKg = nan; }},
        {"chassisHalfExtents.y", [](VehicleSettings& s) { s.chassisHalfExtents.y = 0.0f; }},
        {"centreOfMassHeight", [](VehicleSettings& s) { s.centreOfMassHeight = 0.2f; }},
        {"wheelbase", [&](VehicleSettings& s) { s.wheelbase = nan; }},
        {"rollInfluence", [](VehicleSettings& s) { s.rollInfluence = 1.5f; }},
        {"grip", [](VehicleSettings& s) { s.grip = 0.0f; }},
        {"driveRampSeconds", [](VehicleSettings& s) { s.driveRampSeconds = 0.0f; }},
        {"coastDeceleration", [](VehicleSettings& s) { s.coastDeceleration = -1.0f; }},
        {"displayGears", [](VehicleSettings& s) { s.displayGears = 12; }},
        {"steeringLockDeg", [](VehicleSettings& s) { s.steeringLockDeg = 75.0f; }},
        {"fullLockSpeedKmh", [](VehicleSettings& s) { s.fullLockSpeedKmh = s.topSpeedKmh; }},
        {"steeringLockAtTopSpeed", [](VehicleSettings& s) { s.steeringLockAtTopSpeed = -0.1f; }},
        {"standstillSpeedKmh", [](VehicleSettings& s) { s.standstillSpeedKmh = 0.0f; }},
        {"suspensionStiffness", [](VehicleSettings& s) { s.suspensionStiffness = 5000.0f; }},  // sags to the stops
    };
    for (const Case& c : cases) {
        VehicleSettings s;
        c.breakIt(s);
        const auto problems = validate(s);
        // ASSERT rather than EXPECT, since the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.field;
        // rfind with position 0 can match only at the start, so the message has to begin with the
        // field name.
        EXPECT_EQ(problems[0].rfind(c.field, 0), 0u) << problems[0];
    }
}

TEST(VehicleSettings, AllProblemsAreReportedAtOnce) {
    VehicleSettings s;
    s.massKg = 0.0f;
    s.wheelRadius = -1.0f;
    s.brakeForce = 0.0f;
    EXPECT_EQ(validate(s).size(), 3u);
    try {
        requireValid(s);
        // Reached only if requireValid returned normally; FAIL records the failure and leaves the
        // test.
        FAIL() << "expected invalid_argument";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        // The single exception has to carry all three problems, not just the first one found.
        EXPECT_NE(message.find("massKg"), std::string::npos);
        EXPECT_NE(message.find("wheelRadius"), std::string::npos);
        EXPECT_NE(message.find("brakeForce"), std::string::npos);
    }
}

TEST(VehicleConstruction, RefusesWhatCannotBeDriven) {
    test::TestTrack track;
    const VehicleSettings s = content::hatchbackSettings();
    VehicleSettings broken = s;
    broken.wheelbase = 0.0f;
    EXPECT_THROW(ChassisBody(broken, VehiclePose{}), std::invalid_argument);

    // A valid body that is never added to the world. It lets the refusals below come from the one
    // argument that is wrong in each call.
    ChassisBody chassis(s, VehiclePose{});
    EXPECT_THROW(Vehicle(track.world(), nullptr, s), std::invalid_argument);
    EXPECT_THROW(Vehicle(track.world(), chassis.body(), broken), std::invalid_argument);
    VehicleSettings heavier = s;
    // The body was built with s.massKg, so settings with 1.5 times that mass disagree with it and
    // must be refused.
    heavier.massKg = 1.5f * s.massKg;
    EXPECT_THROW(Vehicle(track.world(), chassis.body(), heavier), std::invalid_argument);

    btBoxShape box(btVector3(1, 1, 1));
    // Zero mass makes a Bullet body static, and no drive force could move it. The shape is
    // declared first so that it outlives the body.
    btRigidBody fixed(0.0f, nullptr, &box);
    EXPECT_THROW(Vehicle(track.world(), &fixed, s), std::invalid_argument);
}

TEST(ChassisBody, CarriesTheCarsMassAndSitsOverItsWheels) {
    const VehicleSettings s = content::busSettings();
    // A position with three different non-zero coordinates shows up swapped or dropped axes.
    const VehiclePose pose{{3.0f, 2.0f, -4.0f}, glm::quat(1, 0, 0, 0)};
    ChassisBody chassis(s, pose);
    btRigidBody& body = *chassis.body();
    // Bullet stores the inverse mass, so the mass is recovered by dividing, with a tolerance for
    // float rounding.
    EXPECT_NEAR(1.0f / body.getInvMass(), s.massKg, 1e-2f);
    // Origin = centre of mass, straight above the reference point.
    const btVector3 origin = body.getWorldTransform().getOrigin();
    EXPECT_NEAR(origin.x(), 3.0f, 1e-5f);
    EXPECT_NEAR(origin.y(), 2.0f + s.centreOfMassHeight, 1e-5f);
    EXPECT_NEAR(origin.z(), -4.0f, 1e-5f);
    // The box starts at hub height, so it clears flat ground by the wheel radius.
    btVector3 lo, hi;
    // The world bounds are checked loosely, as they may include the shape's collision margin.
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    EXPECT_NEAR(lo.y(), 2.0f + s.wheelRadius, 0.05f);
    EXPECT_NEAR(hi.z() - lo.z(), 2.0f * s.chassisHalfExtents.z, 0.1f);
    // Bullet puts resting bodies to sleep and stops moving them; a parked car has to stay awake to
    // respond to the pedal.
    EXPECT_EQ(body.getActivationState(), DISABLE_DEACTIVATION);
}

}  // namespace
}  // namespace platform
