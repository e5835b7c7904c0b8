#include "play/Move.h"

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"
#include "play/prop_lookup.h"

using namespace platform;

void Move::onContactEnter(GameObject& other) {
    // The car may hit with any of its parts; its root carries the tag.
    if (!play::rootOf(other).compareTag(play::kPlayerTag)) return;
    engine().destroy(gameObject());
    Debug::Log("object destroy");
}

void Move::registerClass() {
    ClassRegistry::global().define<Move>("Move", [](ClassDef<Move>&) {});
}
