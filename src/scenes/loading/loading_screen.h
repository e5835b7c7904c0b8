#pragma once
// The loading screen's look in motion: it runs the loading work one step a frame (the first
// frame only shows the backdrop and the title), moves the progress bar and its caption with it, hides the bar
// once the tap-to-start control is up, and makes that control breathe.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_elements.h"
#include "scenes/loading/loading_work.h"

namespace scenes::loading {

class LoadingScreen : public platform::Behaviour {
public:
    std::vector<WorkStep> steps;
    /// Steps finished so far (0..steps.size()).
    int stepsDone = 0;
    platform::Handle<platform::GameObject> progress;    ///< the bar with its texts
    platform::Handle<platform::RectTransform> fill;     ///< grows across the track
    platform::Handle<platform::TextView> caption;
    platform::Handle<platform::TextView> percent;
    platform::Handle<platform::GameObject> tapToStart;  ///< the controller's TapToStart
    platform::Handle<platform::RectTransform> pill;     ///< the big label inside it
    float trackWidth = 0.0f;                            ///< canvas units the fill spans when full
    glm::vec2 pillSize{0.0f};

protected:
    void onTick() override;

private:
    void show();
    bool shown_ = false;
    double elapsed_ = 0.0;
};

}  // namespace scenes::loading
