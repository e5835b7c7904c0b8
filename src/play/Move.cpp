#include "play/Move.h"

#include "platform/core/engine.h"
#include "play/prop_lookup.h"

using namespace platform;

void Move::onContactEnter(GameObject& other) {
    // The car may hit with any of its parts; its root carries the tag.
    if (!play::rootOf(other).compareTag(play::kPlayerTag)) return;
    engine().destroy(gameObject());
    Debug::Log("object destroy");
}
