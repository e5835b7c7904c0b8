#include "play/lifter.h"

#include "platform/core/engine.h"
#include "play/prop_lookup.h"

using namespace platform;

void lifter::onStart() {
    liftAnimator = play::animatorInSelfOrAncestors(gameObject());
    if (Animator* a = liftAnimator.get())
        a->enabled = false;
    else
        play::reportDataError("lifter", gameObject(), "no animator on the object or above it");
}

void lifter::onTriggerEnter(GameObject& other) {
    if (!other.compareTag(play::kPlayerTag) && !other.compareTag(play::kForLiftTag)) return;
    // Switching on an animator that is already on changes nothing: a second entry does not
    // restart the lift.
    if (Animator* a = liftAnimator.get()) a->enabled = true;
    Debug::Log("Lift");
}
