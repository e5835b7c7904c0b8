/*
 * Hands the object its walk on first activation and ignores deactivations and later activations.
 */
#include "content/anim/stroll_on_demand.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace content {

void StrollOnDemand::onActiveInHierarchyChanged(bool active) {
    if (!active || given_) return;
    // Set before the animator check, so a missing animator is logged once, not on each activation.
    given_ = true;
    auto* animator = gameObject().getComponent<platform::Animator>();
    if (!animator) {
        engine().log().error("stroll on '" + gameObject().name() + "': the object has no animator to walk it");
        return;
    }
    animator->addState("Stroll", strollClip(plan_));
}

}  // namespace content
