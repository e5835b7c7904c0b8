/*
 * Turns the accessibility switches into stored integers and back; nothing is cached, so each call
 * goes to the store, and any nonzero value reads as on.
 */
#include "scenes/kit/accessibility.h"

#include "platform/store/store.h"
#include "progress/keys.h"

namespace kit {

using platform::Store;

Accessibility accessibility() {
    return {.reducedMotion = Store::GetInt(progress::kReducedMotion) != 0,
            .leftHanded = Store::GetInt(progress::kLeftHanded) != 0};
}

void setAccessibility(const Accessibility& a) {
    Store::SetInt(progress::kReducedMotion, a.reducedMotion ? 1 : 0);
    Store::SetInt(progress::kLeftHanded, a.leftHanded ? 1 : 0);
}

}  // namespace kit
