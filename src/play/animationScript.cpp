/*
 * Holds a prop's animator off from start until a body tagged as the player enters the trigger,
 * then switches it on through a scheduled call. UnChild and CameraOff work apart from that path,
 * and each reports a data error when the object it needs is not found.
 */
#include "play/animationScript.h"

#include "cameras/SmoothFollow.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "play/prop_lookup.h"

using namespace platform;

namespace {

constexpr double kRunDelay = 0.00001;  // seconds of game time

// Gives nullptr both for an empty handle and for an object without an animator, so callers need a
// single test.
Animator* animatorOf(const Handle<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<Animator>() : nullptr;
}

}  // namespace

void animationScript::onStart() {
    if (Animator* a = animatorOf(animator)) a->enabled = false;
}

void animationScript::onTriggerEnter(GameObject& other) {
    if (!other.compareTag(play::kPlayerTag)) return;
    schedule("animationRun", kRunDelay, [this] { animationRun(); });
}

void animationScript::animationRun() {
    if (Animator* a = animatorOf(animator))
        a->enabled = true;
    else
        play::reportDataError("animationScript", gameObject(), "the animator object has no animator");
}

void animationScript::UnChild() {
    if (GameObject* car = engine().findWithTag(play::kPlayerTag))
        car->setParent(nullptr);
    else
        play::reportDataError("animationScript", gameObject(), "no object tagged Player to detach");
}

void animationScript::CameraOff() {
    if (SmoothFollow* camera = SmoothFollow::_Instance.get())
        camera->ChangeCamera();
    else
        play::reportDataError("animationScript", gameObject(), "no follow camera");
}
