#include "scenes/buspark/ui_parts.h"

#include "platform/core/engine.h"

namespace scenes::buspark {

using namespace platform;

void ShownWith::onStart() {
    GameObject* s = source ? source() : nullptr;
    if (!s || !s->activeSelf()) gameObject().setActive(false);
}

}  // namespace scenes::buspark
