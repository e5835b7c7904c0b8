#pragma once
// Private to the vehicle folder: the rays the wheels stand on. Unlike Bullet's default one it
// looks past the car's own body and past trigger volumes (a parking bay's sensor must not drop
// the wheels through the floor), sees only what the chassis collides with, and hits box
// colliders exactly: Bullet's convex ray test misses or lands centimetres off on a floor box a
// few hundred metres wide, which a car would feel as shaking or falling through.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btRigidBody;
class btTransform;

namespace platform {

/// Ray queries for one car's wheels.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    /// Casts in `world` on behalf of `chassis`; both must outlive this.
    WheelRaycaster(btCollisionWorld& world, const btRigidBody& chassis);

    /// Closest solid rigid body between `from` and `to` (world space, m), or null.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    struct Hit;
    void castShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& toWorld,
                   Hit& best) const;

    btCollisionWorld& world_;
    const btRigidBody& chassis_;
};

}  // namespace platform
