/*
 * Drives a Bullet raycast vehicle from the driver's input and reads its poses back for rendering.
 * update() runs before the world step: it stores steering, drive and brake values in the wheels
 * and adds the hold force, and the car moves when the world steps and runs the registered action.
 * output_ carries the last pedal result on to braking() and the wheel spin, while spin_ is
 * integrated here. pose() and wheelTransform() prefer the motion state, whereas speeds and forces
 * use the body's own transform.
 */
#include "platform/vehicle/vehicle.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/vehicle/bullet_glm.h"
#include "platform/vehicle/wheel_raycaster.h"

namespace platform {

namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kMassTolerance = 0.01f;
// Spring force ceiling per wheel, as a multiple of its share of the car's weight (hard landings).
constexpr float kMaxSpringLoad = 10.0f;
// Car-local axes as Bullet indexes them: right = X, up = Y, forward = Z.
constexpr int kRightAxis = 0;
constexpr int kUpAxis = 1;
constexpr int kForwardAxis = 2;

// Converts the settings' physical units into Bullet's. The defaults give a stiffness of 35000 /
// 1150, about 30.4, damping of 0.7 * sqrt(30.4), about 3.9, and a force ceiling of about 28,200 N
// per wheel.
btRaycastVehicle::btVehicleTuning tuningFor(const VehicleSettings& s) {
    // Bullet's spring and damper constants are per kilogram of car.
    const float stiffness = s.suspensionStiffness / s.massKg;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = stiffness;
    // The body's bounce is ω = 2·sqrt(k) over four springs, so damping ratio ζ needs c = ζ·sqrt(k).
    tuning.m_suspensionCompression = s.suspensionDamping * std::sqrt(stiffness);
    tuning.m_suspensionDamping = tuning.m_suspensionCompression;
    // Bullet wants this one length in centimetres: 0.2 m becomes 20.
    tuning.m_maxSuspensionTravelCm = s.suspensionRestLength * 100.0f;
    tuning.m_frictionSlip = s.grip;
    tuning.m_maxSuspensionForce = kMaxSpringLoad * s.massKg * kStandardGravity / kWheelCount;
    return tuning;
}

void requireChassis(const btRigidBody* chassis, const VehicleSettings& settings) {
    if (chassis == nullptr) throw std::invalid_argument("vehicle needs a chassis body, got null");
    // Bullet gives static and kinematic bodies an inverse mass of 0, and the negated test rejects
    // NaN too. It also protects the division below.
    if (!(chassis->getInvMass() > 0.0f)) throw std::invalid_argument("vehicle chassis must be a dynamic body");
    const float mass = 1.0f / chassis->getInvMass();
    // The spring constants were divided by massKg, and Bullet multiplies them by the body's own
    // mass, so a mismatch would change the ride height. At 1150 kg the tolerance is 11.5 kg.
    if (std::fabs(mass - settings.massKg) > kMassTolerance * settings.massKg) {
        throw std::invalid_argument("vehicle chassis mass " + std::to_string(mass) +
                                    " kg does not match settings.massKg " + std::to_string(settings.massKg));
    }
}

bool isDriven(DriveWheels drive, bool front) {
    // For a single driven axle the two comparisons must agree: with Rear, a rear wheel gives false
    // == false, so it is driven.
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == front;
}

}  // namespace

Vehicle::Vehicle(btDiscreteDynamicsWorld& world, btRigidBody* chassis, const VehicleSettings& settings)
    : world_(world), chassis_(chassis), settings_(settings), pedals_(settings), steering_(settings) {
    // Both checks come before anything is registered, so a throw leaves the world untouched. The
    // settings go first because the mass comparison and the tuning need a valid massKg.
    requireValid(settings);
    requireChassis(chassis, settings);
    // The vehicle keeps a raw pointer to this raycaster. raycaster_ is declared before vehicle_,
    // so it is destroyed after it.
    raycaster_ = std::make_unique<WheelRaycaster>(world, *chassis);
    const auto tuning = tuningFor(settings);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(kRightAxis, kUpAxis, kForwardAxis);
    // Spring length under the car's own weight, about 0.2 - 0.081 = 0.119 m by default. Seeding it
    // below puts the wheels at standing height in poses read before the first world step.
    const float standingLength = settings.suspensionRestLength - staticSag(settings);
    for (const WheelMount& mount : wheelMounts(settings)) {
        // Axle along -X so that Bullet's rolling direction (up x axle) is +Z, the car's forward.
        btWheelInfo& wheel = vehicle_->addWheel(toBt(mount.springTop), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                settings.suspensionRestLength, settings.wheelRadius, tuning,
                                                mount.front);
        wheel.m_rollInfluence = settings.rollInfluence;
        wheel.m_raycastInfo.m_suspensionLength = standingLength;
    }
    world_.addAction(vehicle_.get());
}

// The world holds a raw pointer to the action, so it has to be removed before the members are
// destroyed.
Vehicle::~Vehicle() { world_.removeAction(vehicle_.get()); }

// Projects the velocity on the body's +Z axis, so a purely sideways slide reads as 0 and rolling
// backwards as negative.
float Vehicle::forwardSpeed() const {
    const btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(kForwardAxis);
    return chassis_->getLinearVelocity().dot(forward);
}

float Vehicle::speedKmh() const { return forwardSpeed() * kMsToKmh; }

char Vehicle::gear() const { return pedals_.gear(forwardSpeed()); }

float Vehicle::steeringAngleDeg() const { return glm::degrees(steering_.angle()); }

bool Vehicle::braking() const {
    // coastForce is left out: slowing down by engine braking does not count as a brake.
    return output_.brakeForce > 0.0f || output_.handbrakeForce > 0.0f || output_.holding;
}

void Vehicle::update(const CarControl& control, float dt) {
    // The negated comparison also catches NaN. Returning here keeps the wheel forces and output_
    // of the previous update.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const CarControl input = sanitized(control);
    // Sampled once so that the pedal and steering models work from the same speed.
    const float speed = forwardSpeed();
    // Phases, in order: read the pedals, steer, drive and brake the wheels, hold on slopes,
    // turn the rendered wheels.
    output_ = pedals_.update(input.throttle, input.handbrake, speed, dt);
    applySteering(steering_.update(input.steer, speed, dt));
    applyDriveAndBrakes(output_, dt);
    applySlopeHold(output_.slopeHold);
    advanceWheelSpin(dt);
    // Bullet puts a resting body to sleep, and a sleeping car would ignore its wheel forces. The
    // hold alone does not wake it, so a car left without input can stay asleep.
    if (input.throttle != 0.0f || input.steer != 0.0f || input.handbrake) chassis_->activate();
}

void Vehicle::applySteering(float angle) {
    const FrontWheelAngles front = ackermann(settings_, angle);
    vehicle_->setSteeringValue(front.left, kFrontLeft);
    vehicle_->setSteeringValue(front.right, kFrontRight);
}

// Writes drive and brake for all four wheels on each update, zeros included, because Bullet keeps
// the last value set. With the default front drive, 4500 N becomes 2250 N on each front wheel.
void Vehicle::applyDriveAndBrakes(const PedalOutput& out, float dt) {
    const float drivenWheels = settings_.drive == DriveWheels::All ? 4.0f : 2.0f;
    for (int i = 0; i < kWheelCount; ++i) {
        const bool front = i == kFrontLeft || i == kFrontRight;
        const float drive = isDriven(settings_.drive, front) ? out.driveForce / drivenWheels : 0.0f;
        float brake = (out.brakeForce + out.coastForce) / kWheelCount;
        // The handbrake force is the total for the rear axle, so each rear wheel takes half: 8000
        // N adds 4000 N.
        if (!front) brake += 0.5f * out.handbrakeForce;
        vehicle_->applyEngineForce(drive, i);
        // Bullet takes a brake as the largest impulse the wheel may apply in one step.
        vehicle_->setBrake(brake * dt, i);
    }
}

void Vehicle::applySlopeHold(float share) {
    // The wheels' friction only cancels velocity after gravity has moved the car a little each
    // step, so a held car would creep downhill; cancelling gravity's pull along the ground (no
    // more than the tyres could) keeps it where it stopped.
    if (!(share > 0.0f)) return;
    btVector3 normal(0, 0, 0);
    int contacts = 0;
    for (int i = 0; i < kWheelCount; ++i) {
        const btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        // Contact data come from the vehicle's latest ray casts, not from the coming step.
        if (!wheel.m_raycastInfo.m_isInContact) continue;
        normal += wheel.m_raycastInfo.m_contactNormalWS;
        ++contacts;
    }
    // Fewer than three wheels on the ground do not count as standing. The length test avoids
    // normalising a sum of normals that cancel out.
    if (contacts < 3 || normal.length2() < 1e-6f) return;
    normal.normalize();
    const btVector3 gravity = chassis_->getGravity();
    // Removes the part of gravity along the averaged ground normal, leaving the downhill part. On
    // flat ground nothing remains.
    const btVector3 pull = gravity - normal * normal.dot(gravity);
    const float mass = 1.0f / chassis_->getInvMass();
    btVector3 force = -pull * (mass * share);
    // Grip times the load pressing on the ground. On a 10 degree slope the default car needs about
    // 1960 N and may use about 13,300 N; with a share of 1, the limit starts to bite at about 50
    // degrees, where the slope's tangent reaches 1.2.
    const float limit = settings_.grip * mass * std::fabs(normal.dot(gravity));
    if (force.length() > limit) force *= limit / force.length();
    // Acting at the centre of mass, the force adds no torque that would pitch or roll the car.
    chassis_->applyCentralForce(force);
}

// Integrates the rendered wheel rotation from the body's motion, so airborne wheels also follow
// the car's speed.
void Vehicle::advanceWheelSpin(float dt) {
    const btTransform& chassis = chassis_->getWorldTransform();
    const btVector3 forward = chassis.getBasis().getColumn(kForwardAxis);
    for (int i = 0; i < kWheelCount; ++i) {
        const btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        const bool front = i == kFrontLeft || i == kFrontRight;
        // The handbrake locks the rear wheels: they slide rather than turn.
        if (!front && output_.handbrakeForce > 0.0f) continue;
        // Bullet expects the point relative to the centre of mass but in world axes, hence the
        // basis without the translation. Taking the velocity there lets the outer wheels spin
        // faster in a turn.
        const btVector3 hub = chassis.getBasis() * wheel.m_chassisConnectionPointCS;
        const float rolling = chassis_->getVelocityInLocalPoint(hub).dot(forward);
        // Distance over radius gives the angle: 10 m/s for 1/60 s on a 0.31 m wheel adds about
        // 0.54 rad. Wrapping to -pi..pi keeps float precision on long drives.
        spin_[i] = std::remainder(spin_[i] + rolling * dt / settings_.wheelRadius, 2.0f * glm::pi<float>());
    }
}

VehiclePose Vehicle::pose() const {
    btTransform chassis = chassis_->getWorldTransform();
    // Without a motion state the body's own transform stands.
    if (const btMotionState* motion = chassis_->getMotionState()) motion->getWorldTransform(chassis);
    return referenceFromChassis(settings_, toPose(chassis));
}

VehiclePose Vehicle::wheelLocalTransform(int wheel) const {
    if (wheel < 0 || wheel >= kWheelCount) {
        throw std::out_of_range("wheel index " + std::to_string(wheel) + " is not 0..3");
    }
    const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    const btVector3 hubLocal =
        info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    const glm::quat steer = glm::angleAxis(info.m_steering, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat spin = glm::angleAxis(spin_[wheel], glm::vec3(1.0f, 0.0f, 0.0f));
    // The right-hand factor acts first: the wheel spins about its axle, then steering turns that
    // axle. Swapping them would make a steered wheel wobble as it rolls.
    return VehiclePose{toGlm(hubLocal), steer * spin};
}

VehiclePose Vehicle::wheelTransform(int wheel) const {
    const VehiclePose local = wheelLocalTransform(wheel);
    btTransform chassis = chassis_->getWorldTransform();
    // The same source as in pose(), so wheels and body stay together when the motion state
    // interpolates.
    if (const btMotionState* motion = chassis_->getMotionState()) motion->getWorldTransform(chassis);
    return VehiclePose{toGlm(chassis(toBt(local.position))), toGlm(chassis.getRotation()) * local.rotation};
}

void Vehicle::reset(const VehiclePose& pose) {
    const glm::vec3& p = pose.position;
    const glm::quat& q = pose.rotation;
    const float length = glm::length(q);
    // A non-finite component in the rotation makes its length non-finite, so testing the length
    // covers all four. The check precedes every change, so a rejected pose leaves the car as it
    // was.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(length) ||
        length < 1e-6f) {
        throw std::invalid_argument("vehicle reset needs a finite position and a non-zero rotation");
    }
    const btTransform target = toBt(chassisFromReference(settings_, VehiclePose{p, q / length}));
    chassis_->setWorldTransform(target);
    // Bullet derives the motion state's transform from the interpolation state, so a stale one
    // could show the car at its old place for a moment.
    chassis_->setInterpolationWorldTransform(target);
    if (btMotionState* motion = chassis_->getMotionState()) motion->setWorldTransform(target);
    chassis_->setLinearVelocity(btVector3(0, 0, 0));
    chassis_->setAngularVelocity(btVector3(0, 0, 0));
    chassis_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    chassis_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    chassis_->clearForces();
    // The handle is null while the body is not in a world; then there are no cached pairs to drop.
    if (btBroadphaseProxy* proxy = chassis_->getBroadphaseHandle()) {
        // Contacts from the old place must not push the car at the new one.
        world_.updateSingleAabb(chassis_);
        world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, world_.getDispatcher());
    }
    vehicle_->resetSuspension();
    const float standingLength = settings_.suspensionRestLength - staticSag(settings_);
    for (int i = 0; i < kWheelCount; ++i) {
        btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        wheel.m_raycastInfo.m_suspensionLength = standingLength;
        // With the contacts cleared, applySlopeHold() adds no force until new ray casts have found
        // the ground.
        wheel.m_raycastInfo.m_isInContact = false;
        wheel.m_steering = 0.0f;
        wheel.m_engineForce = 0.0f;
        wheel.m_brake = 0.0f;
    }
    pedals_.reset();
    steering_.reset();
    output_ = PedalOutput{};
    spin_.fill(0.0f);
    // A sleeping body would stay as placed instead of settling on its springs.
    chassis_->activate(true);
}

}  // namespace platform
