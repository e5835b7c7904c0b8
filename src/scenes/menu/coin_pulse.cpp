/*
 * Compares the watched text with the last one seen on each tick; a difference restarts a countdown
 * that drives both colour and angle.
 */
#include "scenes/menu/coin_pulse.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "scenes/kit/kit.h"

namespace scenes::menu {

using namespace platform;

void CoinPulse::onStart() {
    if (const TextView* t = amount.get()) shown_ = t->text;
}

void CoinPulse::onTick() {
    TextView* t = amount.get();
    if (!t) return;
    if (t->text != shown_) {
        shown_ = t->text;
        left_ = kSeconds;
    }
    if (left_ <= 0.0) return;
    left_ = std::max(0.0, left_ - Time::unscaledDeltaTime());
    // With 0.3 s left k is 0.5, so the coin stands at 180 degrees.
    const float k = float(left_ / kSeconds);  // 1 at the change, 0 at rest
    t->colour = glm::mix(kit::colour::paper, kit::colour::accent, k);
    if (PictureView* c = coin.get()) c->rotationDegrees = 360.0f * (1.0f - k);
}

}  // namespace scenes::menu
