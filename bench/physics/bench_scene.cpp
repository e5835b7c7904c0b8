/*
 * Builds one fixed car park and steps it in two physics worlds, so that a benchmark can time them
 * on equal work. carPark lists the boxes by centre and full size, and each world's constructor
 * turns that list into its own bodies. A step has the same order in both: place the barriers from
 * the step number, choose the car's velocity from its position before the step, then advance by
 * kStep. The shared motion functions keep the two runs comparable.
 */
#include "bench_scene.h"

#include <cmath>

namespace bench {

using namespace platform;

namespace {

constexpr float kCarMass = 1200.0f;
constexpr float kCarSpeed = 6.0f;
// The outermost trigger volumes span 18 to 22 on either side of the centre, so the car turns as
// its centre passes their outer faces.
constexpr float kLaneEnd = 22.0f;

btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

Scene carPark() {
    Scene s;
    s.statics.push_back({{0, -0.5f, 0}, {60, 1, 60}});
    // 99 parked cars and pillars in rows either side of a free lane along x at z = 0.
    const float rows[] = {-20, -15, -10, -5, 5, 10, 15, 20, 25};
    for (int i = 0; i < 99; ++i) {
        // Eleven columns 5 m apart, nine rows: i = 37 gives column 4 (x = -5), row 3 (z = -5) and,
        // as 37 % 3 is 1, a parked car.
        const float x = -25.0f + 5.0f * float(i % 11);
        const glm::vec3 size = i % 3 == 0 ? glm::vec3(0.5f, 3, 0.5f) : glm::vec3(1.8f, 1.5f, 4.5f);
        s.statics.push_back({{x, size.y * 0.5f, rows[i / 11]}, size});
    }
    for (int i = 0; i < 5; ++i) s.triggers.push_back({{-20.0f + 10.0f * float(i), 1, 0}, {4, 2, 4}});
    for (int i = 0; i < 3; ++i) s.props.push_back({{-15.0f + 15.0f * float(i), 1.5f, 2.6f}, {1, 0.3f, 1}});
    s.car = {{-20, 0.7f, 0}, {1.8f, 1.4f, 4.2f}};
    return s;
}

glm::vec3 propAt(const Box& prop, int i, int n) {
    // Computed from n alone, so no drift builds up: 1 m either way, about 126 steps a cycle, each
    // barrier one radian ahead of the one before.
    return prop.at + glm::vec3(0, std::sin(0.05f * float(n) + float(i)), 0);
}

glm::vec3 carVelocity(glm::vec3 carPosition, glm::vec3 lastVelocity, bool drives) {
    if (!drives) return glm::vec3(0.0f);
    if (carPosition.x > kLaneEnd) return {-kCarSpeed, 0, 0};
    // Between the ends the last direction holds: after turning at 22.1 the car still heads back at
    // 21.9. A zero last velocity means it has not started, so it sets off towards +x.
    if (carPosition.x < -kLaneEnd || lastVelocity.x == 0.0f) return {kCarSpeed, 0, 0};
    return {lastVelocity.x, 0, 0};
}

LayerWorld::LayerWorld(const Scene& scene) {
    for (std::size_t i = 0; i < scene.statics.size(); ++i) {
        BodyDesc d;
        // Owner ids start at a separate thousand for each kind and the car is 1, so they stay
        // distinct below 1000 boxes a kind.
        d.owner = 1000 + i;
        d.pose.position = scene.statics[i].at;
        d.colliders.push_back(ColliderDesc::box(d.owner, {0, 0, 0}, scene.statics[i].size));
        world.addBody(d);
    }
    for (std::size_t i = 0; i < scene.triggers.size(); ++i) {
        BodyDesc d;
        d.owner = 2000 + i;
        d.pose.position = scene.triggers[i].at;
        d.colliders.push_back(ColliderDesc::box(d.owner, {0, 0, 0}, scene.triggers[i].size));
        d.colliders.back().trigger = true;
        world.addBody(d);
    }
    for (std::size_t i = 0; i < scene.props.size(); ++i) {
        BodyDesc d;
        d.owner = 3000 + i;
        d.kinematic = true;
        d.pose.position = scene.props[i].at;
        d.colliders.push_back(ColliderDesc::box(d.owner, {0, 0, 0}, scene.props[i].size));
        props.push_back(world.addBody(d));
    }
    propBoxes = scene.props;
    BodyDesc d;
    d.owner = 1;
    d.mass = kCarMass;
    d.allowSleep = false;
    d.pose.position = scene.car.at;
    d.colliders.push_back(ColliderDesc::box(1, {0, 0, 0}, scene.car.size));
    car = world.addBody(d);
}

void LayerWorld::step(int n, bool drives) {
    for (std::size_t i = 0; i < props.size(); ++i)
        world.movePosition(props[i], propAt(propBoxes[i], int(i), n));
    velocity = carVelocity(world.pose(car).position, velocity, drives);
    // A resting car keeps the velocity the solver gives it, so gravity and floor contact still
    // act.
    if (drives) world.setVelocity(car, velocity);
    events += world.step(kStep).size();
}

BareWorld::BareWorld(const Scene& scene, bool movingBoundsOnly) {
    world.setGravity({0, PhysicsWorld::kGravity, 0});
    world.setForceUpdateAllAabbs(!movingBoundsOnly);
    const auto body = [&](const Box& box, float mass) {
        // Bullet takes half extents, while Box holds full sizes.
        shapes.push_back(std::make_unique<btBoxShape>(bt(box.size * 0.5f)));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        auto rigid = std::make_unique<btRigidBody>(mass, nullptr, shapes.back().get(), inertia);
        rigid->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(box.at)));
        btRigidBody* raw = rigid.get();
        objects.push_back(std::move(rigid));
        return raw;
    };
    for (const Box& b : scene.statics) world.addRigidBody(body(b, 0));
    for (const Box& b : scene.triggers) {
        shapes.push_back(std::make_unique<btBoxShape>(bt(b.size * 0.5f)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(b.at)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Filed with the static bodies, as a direct Bullet user would, so they skip the floor.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(object));
    }
    for (const Box& b : scene.props) {
        btRigidBody* prop = body(b, 0);
        prop->setCollisionFlags(prop->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Set before the body is added: Bullet puts static bodies to sleep on adding, but this
        // state resists that. A sleeping barrier's bounds would go stale when only moving ones are
        // refreshed.
        prop->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(prop);
        props.push_back(prop);
    }
    propBoxes = scene.props;
    car = body(scene.car, kCarMass);
    car->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(car);
}

BareWorld::~BareWorld() {
    // Members are destroyed in reverse order, so the objects go before the world, whose destructor
    // would otherwise reach freed ones.
    for (auto& object : objects) world.removeCollisionObject(object.get());
}

void BareWorld::step(int n, bool drives) {
    for (std::size_t i = 0; i < props.size(); ++i) {
        btTransform t = props[i]->getWorldTransform();
        t.setOrigin(bt(propAt(propBoxes[i], int(i), n)));
        props[i]->setWorldTransform(t);
    }
    velocity = carVelocity(vec(car->getWorldTransform().getOrigin()), velocity, drives);
    if (drives) car->setLinearVelocity(bt(velocity));
    // Zero substeps makes Bullet advance once by exactly kStep, instead of splitting the time into
    // its default 1/60 s steps.
    world.stepSimulation(kStep, 0);
}

}  // namespace bench
