/*
 * Looks up the object's own body once at start and pushes it on each player entry; without a body,
 * entry does nothing.
 */
#include "play/forcescript.h"

#include "play/prop_lookup.h"

using namespace platform;

void forcescript::onStart() {
    rb = gameObject().getComponent<Rigidbody>();
    if (!rb) play::reportDataError("forcescript", gameObject(), "no physics body to push");
}

void forcescript::onTriggerEnter(GameObject& other) {
    if (!other.compareTag(play::kPlayerTag)) return;
    if (Rigidbody* body = rb.get()) body->addForce(transform().forward() * thrust);
}
