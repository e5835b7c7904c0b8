/*
 * Walks parent links upward to find an object's root or its nearest animator, and writes the
 * props' data errors to the log. Both walks end at the latest at an object without a parent.
 */
#include "play/prop_lookup.h"

#include "platform/core/engine.h"

using namespace platform;

namespace play {

GameObject& rootOf(GameObject& object) {
    GameObject* o = &object;
    while (o->parent()) o = o->parent();
    return *o;
}

Animator* animatorInSelfOrAncestors(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        if (Animator* a = o->getComponent<Animator>()) return a;
    return nullptr;
}

void reportDataError(const char* className, const GameObject& object, const char* problem) {
    Debug::LogError(std::string(className) + " on '" + object.name() + "': " + problem);
}

}  // namespace play
