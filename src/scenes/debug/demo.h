#pragma once
// "Demo": a small lit scene with a few meshes, a panel with a text, a button and a slider, and the
// press-and-hold colour picker at the right edge. It shows that rendering, the UI and input work together, and its screenshot is checked by a test.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

namespace scenes {

class DemoController : public platform::Behaviour {
public:
    static platform::Handle<DemoController> instance;
    int taps = 0;
    float volume = 0.5f;
    platform::Handle<platform::TextView> tapsText;
    platform::Handle<platform::TextView> volumeText;

    /// The button's operation: counts a tap and shows it.
    void tapped();
    /// The slider's listener.
    void volumeChanged(float value);

protected:
    void onCreate() override { instance = this; }
};

void registerDemo(platform::Engine& engine);

}  // namespace scenes
