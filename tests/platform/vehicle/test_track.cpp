/*
 * Builds a Bullet world with a static ground and at most one car, then advances both together so
 * that tests can read where the car went. The constructor lays the floor tilted by the grade, and
 * placeCar puts a chassis body and a vehicle on it. The timed loops all go through step, which
 * needs a placed car. Shapes and bodies are owned here while the world holds plain pointers to
 * them, so a body leaves the world before it is freed. Two free helpers, a proportional throttle
 * and a circle fit, need no track.
 */
#include "test_track.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform::test {

namespace {

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Tilt about +X that makes world +Z climb at the grade.
glm::quat slopeRotation(float grade) {
    // A positive turn about +X would push +Z down, hence the minus. The grade is a ratio here: 0.1
    // gives about 5.71 degrees.
    return glm::angleAxis(-std::atan(grade), glm::vec3(1.0f, 0.0f, 0.0f));
}

constexpr float kGroundHalfSize = 1500.0f;
constexpr float kGroundHalfThickness = 1.0f;

}  // namespace

// Members are initialised in declaration order, so the four Bullet parts exist before the world
// that points to them, and they outlive it on destruction.
TestTrack::TestTrack(float gradePercent, Floor floor)
    : grade_(gradePercent / 100.0f),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    const glm::quat tilt = slopeRotation(grade_);
    // Bullet takes x, y, z, w, while glm's constructor takes w first, so the parts are passed one
    // by one.
    const btQuaternion rotation(tilt.x, tilt.y, tilt.z, tilt.w);
    btTransform ground(rotation, btVector3(0, 0, 0));
    if (floor == Floor::Plane) {
        shapes_.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f));
    } else if (floor == Floor::Box) {
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(kGroundHalfSize, kGroundHalfThickness, kGroundHalfSize)));
        // Sinks the box by its half thickness along the tilted normal, so its top face passes
        // through the origin. On the flat the centre is at y = -1 and the top at 0.
        ground.setOrigin(bt(tilt * glm::vec3(0.0f, -kGroundHalfThickness, 0.0f)));
    } else {
        // Four tiles meeting under the car's spawn point.
        const float half = 0.5f * kGroundHalfSize;
        // One shape serves all four tiles. With half = 750 and centres at ±750 they cover -1500 to
        // 1500 and meet at x = z = 0. The compound doesn't own its children, so the tile must stay
        // in shapes_.
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(half, kGroundHalfThickness, half)));
        btCollisionShape* tile = shapes_.back().get();
        auto compound = std::make_unique<btCompoundShape>();
        for (const float x : {-half, half}) {
            for (const float z : {-half, half}) {
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(x, -kGroundHalfThickness, z)), tile);
            }
        }
        // Pushed last, because the ground body below takes shapes_.back() as its shape in each
        // branch.
        shapes_.push_back(std::move(compound));
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes_.back().get());
    info.m_startWorldTransform = ground;
    boxes_.push_back(std::make_unique<btRigidBody>(info));
    world_->addRigidBody(boxes_.back().get());
}

TestTrack::~TestTrack() {
    // Bodies must leave the world first: boxes_ is destroyed before world_, whose own clean-up
    // would otherwise walk freed bodies.
    removeCar();
    for (auto& box : boxes_) world_->removeRigidBody(box.get());
}

void TestTrack::removeCar() {
    // The vehicle goes first because it was built on the chassis body; the body then leaves the
    // world before it is freed. Without a car this does nothing.
    vehicle_.reset();
    if (chassisBody_) world_->removeRigidBody(chassisBody_->body());
    chassisBody_.reset();
}

VehiclePose TestTrack::groundPose(float x, float z, float headingDeg) const {
    const glm::quat tilt = slopeRotation(grade_);
    const glm::quat yaw = glm::angleAxis(glm::radians(headingDeg), glm::vec3(0.0f, 1.0f, 0.0f));
    // Yaw is applied first and then tilted, so the heading turns within the slope. Height depends
    // on z alone: z = 10 on a 10 percent grade gives y = 1.
    return VehiclePose{{x, z * grade_, z}, tilt * yaw};
}

Vehicle& TestTrack::placeCar(const VehicleSettings& settings, float x, float z, float headingDeg) {
    // Destroys the earlier car, so references returned by previous calls dangle from here on.
    removeCar();
    chassisBody_ = std::make_unique<ChassisBody>(settings, groundPose(x, z, headingDeg));
    world_->addRigidBody(chassisBody_->body());
    vehicle_ = std::make_unique<Vehicle>(*world_, chassisBody_->body(), settings);
    return *vehicle_;
}

void TestTrack::addBox(const glm::vec3& centre, const glm::vec3& halfExtents, bool trigger) {
    // The box stays aligned to the world axes even on a grade, and spans twice the half extents.
    shapes_.push_back(std::make_unique<btBoxShape>(bt(halfExtents)));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes_.back().get());
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(centre));
    boxes_.push_back(std::make_unique<btRigidBody>(info));
    if (trigger) {
        // The flag is OR-ed in to keep the static flag that zero mass has already set.
        boxes_.back()->setCollisionFlags(boxes_.back()->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    world_->addRigidBody(boxes_.back().get());
}

void TestTrack::step(const CarControl& control) {
    vehicle_->update(control, kStep);
    // Zero substeps makes Bullet advance by exactly kStep once, with no time carried over or
    // interpolated.
    world_->stepSimulation(kStep, 0);
}

void TestTrack::run(const CarControl& control, float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a step; 0.5 s gives 25
    // steps.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) step(control);
}

void TestTrack::drive(float seconds, const std::function<CarControl(const Vehicle&)>& driver) {
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) step(driver(*vehicle_));
}

bool TestTrack::runUntil(const CarControl& control, const std::function<bool(const Vehicle&)>& done,
                         float limitSeconds) {
    const int steps = static_cast<int>(std::lround(limitSeconds / kStep));
    for (int i = 0; i < steps; ++i) {
        // Tested before each step, so a condition that already holds costs no step. The check
        // after the loop covers the last one.
        if (done(*vehicle_)) return true;
        step(control);
    }
    return done(*vehicle_);
}

glm::vec3 TestTrack::rearAxleCentre() const {
    return 0.5f * (vehicle_->wheelTransform(kRearLeft).position + vehicle_->wheelTransform(kRearRight).position);
}

float TestTrack::headingDeg() const {
    const glm::vec3 f = forward();
    // Wraps at ±180 degrees, so differences between two headings need wrapping too.
    return glm::degrees(std::atan2(f.x, f.z));
}

float cruiseThrottle(const Vehicle& car, float targetKmh) {
    const float error = targetKmh - car.speedKmh();
    const float sign = targetKmh >= 0.0f ? 1.0f : -1.0f;
    // Pedal in the travel direction to speed up; ease off (never brake) to slow down.
    return sign * std::clamp(0.4f * error * sign, 0.0f, 1.0f);
}

// Needs at least three points that are not on one line, or the determinant it divides by vanishes.
Circle fitCircle(const std::vector<glm::vec2>& points) {
    // Kasa fit: x² + z² + a·x + b·z + c = 0 in least squares, solved by Cramer's rule.
    double sxx = 0, sxz = 0, szz = 0, sx = 0, sz = 0, n = 0, sxr = 0, szr = 0, sr = 0;
    for (const glm::vec2& p : points) {
        const double x = p.x, z = p.y, r = x * x + z * z;
        sxx += x * x, sxz += x * z, szz += z * z, sx += x, sz += z, n += 1;
        sxr += x * r, szr += z * r, sr += r;
    }
    const double m[3][3] = {{sxx, sxz, sx}, {sxz, szz, sz}, {sx, sz, n}};
    const double rhs[3] = {-sxr, -szr, -sr};
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    double solution[3];
    for (int col = 0; col < 3; ++col) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) replaced[r][c] = c == col ? rhs[r] : m[r][c];
        // Cramer's rule: the right-hand side replaces one column of m at a time, giving a, b and c
        // in turn.
        solution[col] = det(replaced) / d;
    }
    Circle circle;
    // Completing the square gives centre (-a/2, -b/2) and radius sqrt(a²/4 + b²/4 - c). For a =
    // -2, b = c = 0 that is centre (1, 0), radius 1.
    circle.centre = {static_cast<float>(-solution[0] / 2), static_cast<float>(-solution[1] / 2)};
    circle.radius = static_cast<float>(
        std::sqrt(solution[0] * solution[0] / 4 + solution[1] * solution[1] / 4 - solution[2]));
    for (const glm::vec2& p : points) {
        circle.worstError = std::max(circle.worstError, std::fabs(glm::distance(p, circle.centre) - circle.radius));
    }
    return circle;
}

}  // namespace platform::test
