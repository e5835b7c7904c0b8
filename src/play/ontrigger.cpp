/*
 * Finds the gate's animator once at start and plays one fixed state on it at each player entry;
 * without an animator, entry does nothing.
 */
#include "play/ontrigger.h"

#include "play/prop_lookup.h"

using namespace platform;

namespace {
const std::string kGateState = "GATE_Vehicle_Moving";
}

void ontrigger::onStart() {
    animator = gameObject().getComponent<Animator>();
    if (!animator) play::reportDataError("ontrigger", gameObject(), "no animator on the gate");
}

void ontrigger::onTriggerEnter(GameObject& other) {
    if (!other.compareTag(play::kPlayerTag)) return;
    if (Animator* a = animator.get()) a->play(kGateState);
}
