#pragma once
// What one physics step reports: collider pairs that began touching during it. The engine
// delivers each event to the behaviours on both sides, passing each side the other object.

#include "platform/physics/physics_types.h"

namespace platform {

/// Trigger: at least one collider is a trigger. Contact: two solid colliders.
enum class TouchKind { Trigger, Contact };

/// One side of a pair: who receives the event there.
struct EventSide {
    ColliderId collider;
    /// Scene object carrying the collider.
    ObjectId colliderOwner = 0;
    /// Scene object carrying the collider's body (the same object for a collider on the body's
    /// own object). For a static collider this is just the id its static body was given.
    ObjectId bodyOwner = 0;
    /// True when the body is dynamic or kinematic; a static collider has no body to report.
    bool hasBody = false;
};

/// A collider pair that began touching in the step. Side `a` has the smaller collider owner.
struct TouchEvent {
    TouchKind kind = TouchKind::Contact;
    EventSide a;
    EventSide b;
    /// The "other object" to pass recipients on side a: for a contact, b's body owner when b
    /// has a body, else b's collider owner; for a trigger, b's collider owner.
    ObjectId otherForA = 0;
    /// The same for recipients on side b.
    ObjectId otherForB = 0;
};

}  // namespace platform
