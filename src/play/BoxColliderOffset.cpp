#include "play/BoxColliderOffset.h"

#include "platform/core/engine.h"
#include "play/prop_lookup.h"

using namespace platform;

namespace {

// The car's box centre in collider coordinates: raised inside the volume, low otherwise.
constexpr glm::vec3 kRaisedCentre{-0.02659837f, 0.6f, 0.002824572f};
constexpr glm::vec3 kLowCentre{-0.02659837f, 0.08990479f, 0.002824572f};
constexpr double kResetDelay = 4.0;  // seconds of game time

}  // namespace

void BoxColliderOffset::onStart() {
    // The level controller has placed the car by now (its start runs first).
    GameObject* car = engine().findWithTag(play::kPlayerTag);
    boxColliderOffset = car ? car->getComponent<BoxCollider>() : nullptr;
    if (!boxColliderOffset) play::reportDataError("BoxColliderOffset", gameObject(), "no box collider tagged Player");
}

void BoxColliderOffset::onTriggerEnter(GameObject& other) {
    if (other.compareTag(play::kPlayerTag))
        if (BoxCollider* box = boxColliderOffset.get()) box->setCentre(kRaisedCentre);
    // Every entry gets its own reset, whoever entered; an earlier one may lower the box while
    // the car is still inside.
    schedule("ResetPositions", kResetDelay, [this] { ResetPositions(); });
}

void BoxColliderOffset::ResetPositions() {
    if (BoxCollider* box = boxColliderOffset.get()) box->setCentre(kLowCentre);
}
