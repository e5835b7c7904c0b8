#include "platform/vehicle/chassis_body.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include "platform/vehicle/bullet_glm.h"

namespace platform {

namespace {

// Scraping along a wall should slow the car, not grab it; bumps should not bounce it.
constexpr float kBodyFriction = 0.4f;
constexpr float kBodyRestitution = 0.1f;
constexpr float kAngularDamping = 0.05f;

}  // namespace

ChassisBody::ChassisBody(const VehicleSettings& settings, const VehiclePose& pose) {
    requireValid(settings);
    box_ = std::make_unique<btBoxShape>(toBt(settings.chassisHalfExtents));
    shape_ = std::make_unique<btCompoundShape>();
    shape_->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(chassisBoxCentre(settings))), box_.get());

    btVector3 inertia(0, 0, 0);
    box_->calculateLocalInertia(settings.massKg, inertia);
    motion_ = std::make_unique<btDefaultMotionState>(toBt(chassisFromReference(settings, pose)));
    btRigidBody::btRigidBodyConstructionInfo info(settings.massKg, motion_.get(), shape_.get(), inertia);
    info.m_friction = kBodyFriction;
    info.m_restitution = kBodyRestitution;
    info.m_angularDamping = kAngularDamping;
    body_ = std::make_unique<btRigidBody>(info);
    // A parked car must still notice a lift moving under it.
    body_->setActivationState(DISABLE_DEACTIVATION);
}

ChassisBody::~ChassisBody() = default;
ChassisBody::ChassisBody(ChassisBody&&) noexcept = default;
ChassisBody& ChassisBody::operator=(ChassisBody&&) noexcept = default;

}  // namespace platform
