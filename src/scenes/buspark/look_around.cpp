#include "scenes/buspark/look_around.h"

#include "platform/core/engine.h"
#include "platform/render/scene_render.h"
#include "scenes/kit/kit.h"

namespace scenes::buspark {

using namespace platform;

namespace {
// The renderer draws from the camera with this tag.
const std::string kMainCamera = "MainCamera";
const std::string kUntagged = "Untagged";
}  // namespace

void LookAround::onStart() {
    if (cameraLerp* o = orbit.get()) o->setEnabled(false);
}

void LookAround::toggle() {
    cameraLerp* o = orbit.get();
    GameObject* follow = followCamera.get();
    if (!o || !follow) return;
    const bool look = !o->canDrag;
    if (look) {
        o->x = follow->transform().eulerYaw();
        o->setEnabled(true);
    }
    o->ChangeCam();
    if (!look) o->setEnabled(false);
    follow->setTag(look ? kUntagged : kMainCamera);
    o->gameObject().setTag(look ? kMainCamera : kUntagged);
    if (TextView* t = caption.get()) t->text = look ? "DRIVE" : "LOOK";
}

void buildLookAround(GameObject& hud, GameObject& followCamera, GameObject* steeringWheel) {
    GameObject& rig = hud.engine().createObject("LookCamera");
    auto& lens = rig.addComponent<SceneCamera>();
    if (const auto* follow = followCamera.getComponent<SceneCamera>()) lens.fieldOfView = follow->fieldOfView;
    auto& orbit = rig.addComponent<cameraLerp>();
    orbit.mySteer = steeringWheel;
    // Half a degree of yaw and 0.3 of pitch a pixel: a swipe across half a landscape phone screen
    // looks right round the car.
    orbit.xSpeed = 25.0f;
    orbit.ySpeed = 15.0f;
    auto& switcher = rig.addComponent<LookAround>();
    switcher.orbit = &orbit;
    switcher.followCamera = &followCamera;

    // Below the camera-view button.
    Button& button = kit::button(hud, "LookButton", "LOOK", kit::Style::Info, {{1, 0}, {120, 64}, {-40, 172}});
    switcher.caption = button.gameObject().findChild("Text")->getComponent<TextView>();
    kit::wire(button, switcher, &LookAround::toggle);
}

}  // namespace scenes::buspark
