#include "cameras/rig_support.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/scene_render.h"
#include "platform/ui/ui_module.h"

using namespace platform;

namespace cameras {

Handle<GameObject> findPlayer() { return Handle<GameObject>(Engine::current().findWithTag("Player")); }

bool carriesCamera(const GameObject& object) { return object.getComponent<SceneCamera>() != nullptr; }

bool pointerOverUi() {
    Engine& engine = Engine::current();
    auto* ui = engine.service<UiModule>();
    if (!ui) return false;
    // The rigs ask this with one finger down; with several, the last in the list stands for them.
    const int touches = Input::touchCount();
    const glm::vec2 at = touches > 0 ? Input::GetTouch(touches - 1).position : Input::mousePosition();
    // The facade counts from the bottom left, the UI from the top left.
    return ui->isOverUi(engine, {at.x, float(Screen::height()) - at.y});
}

bool primaryReleased() {
    if (Input::GetMouseButton(0)) return false;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Ended) return true;
    return false;
}

}  // namespace cameras
