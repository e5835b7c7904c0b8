#include "scenes/loading/loading_screen.h"

#include <cmath>

#include "platform/core/engine.h"

namespace scenes::loading {

using namespace platform;

void LoadingScreen::onTick() {
    elapsed_ += Time::unscaledDeltaTime();
    // The first frame is the backdrop and the title alone, so it is on screen at once (every
    // new letter costs its glyph); the bar and its words come with the next frame, and so does
    // the work.
    if (shown_ && size_t(stepsDone) < steps.size()) steps[size_t(stepsDone++)].run();
    show();
    shown_ = true;
}

void LoadingScreen::show() {
    const size_t total = steps.size();
    const float done = total ? float(stepsDone) / float(total) : 1.0f;
    if (RectTransform* f = fill.get()) f->size.x = trackWidth * done;
    if (TextView* p = percent.get()) p->text = std::to_string(int(std::lround(done * 100.0f))) + "%";
    if (TextView* c = caption.get()) c->text = size_t(stepsDone) < total ? steps[size_t(stepsDone)].caption + "..." : "Ready to roll!";

    const bool tapUp = tapToStart && tapToStart->activeSelf();
    if (GameObject* bar = progress.get()) bar->setActive(shown_ && !tapUp);
    if (RectTransform* p = pill.get(); p && tapUp) p->size = pillSize * float(1.0 + 0.04 * std::sin(elapsed_ * 4.0));
}

}  // namespace scenes::loading
