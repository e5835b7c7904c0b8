#pragma once
// A fresh world per test with a ground slab, box helpers and a clock that steps it.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/physics/physics_world.h"

namespace platform::test {

/// The fixed step the engine runs physics at (s).
inline constexpr float kStep = 0.02f;

/// A body of one box collider of edge `size` owned by `owner`, or a trigger when `trigger`.
inline BodyDesc boxBody(ObjectId owner, BodyKind kind, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f),
                        bool trigger = false) {
    BodyDesc d;
    d.owner = owner;
    d.mass = kind == BodyKind::Dynamic ? 1.0f : 0.0f;
    d.kinematic = kind == BodyKind::Kinematic;
    d.pose.position = at;
    d.colliders.push_back(ColliderDesc::box(owner, glm::vec3(0.0f), size));
    d.colliders.back().trigger = trigger;
    return d;
}

/// True when `e` joins the two collider owners, in either order.
inline bool joins(const TouchEvent& e, ObjectId x, ObjectId y) {
    return (e.a.colliderOwner == x && e.b.colliderOwner == y) ||
           (e.a.colliderOwner == y && e.b.colliderOwner == x);
}

inline long count(const std::vector<TouchEvent>& events, TouchKind kind, ObjectId x, ObjectId y) {
    return std::count_if(events.begin(), events.end(),
                         [&](const TouchEvent& e) { return e.kind == kind && joins(e, x, y); });
}

/// True when the log holds an error line.
inline bool hasErrors(const Log& log) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [](const LogLine& l) { return l.level == LogLevel::Error; });
}

class PhysicsTest : public ::testing::Test {
  protected:
    /// Owner of the ground slab, a static 40 x 1 x 40 m box whose top is at y = 0.
    static constexpr ObjectId kGround = 1;

    BodyId addGround() {
        return world.addBody(boxBody(kGround, BodyKind::Static, {0, -0.5f, 0}, {40, 1, 40}));
    }

    /// One step; its events.
    std::vector<TouchEvent> step() { return world.step(kStep); }

    /// Steps for `seconds`; every event, in order.
    std::vector<TouchEvent> simulate(float seconds) {
        std::vector<TouchEvent> all;
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            const std::vector<TouchEvent> events = step();
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }

    Log log{false};
    PhysicsWorld world{log};
};

}  // namespace platform::test
