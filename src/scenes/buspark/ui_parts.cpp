/*
 * Decides what two UI pieces show as they start or become enabled.
 */
#include "scenes/buspark/ui_parts.h"

#include "platform/core/engine.h"
#include "play/GameManager.h"
#include "scenes/kit/panel_parts.h"

namespace scenes::buspark {

using namespace platform;

void ShownWith::onStart() {
    GameObject* s = source ? source() : nullptr;
    // Checked only here, so a source switched on later does not bring the control back.
    if (!s || !s->activeSelf()) gameObject().setActive(false);
}

void EarnedStars::onEnable() {
    if (GameManager* gm = GameManager::instance.get()) kit::lightStars(gameObject(), gm->stars);
}

}  // namespace scenes::buspark
