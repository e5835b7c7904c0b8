#include "scenes/buspark/look_around.h"

#include "cameras/cameraLerp.h"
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

    // Below the camera-view button.
    Button& look = kit::button(hud, "LookButton", "LOOK", kit::Style::Info, {{1, 0}, {120, 64}, {-40, 172}});
    Handle<cameraLerp> orbitRef = &orbit;
    Handle<GameObject> followRef = &followCamera;
    Handle<TextView> caption = look.gameObject().findChild("Text")->getComponent<TextView>();
    look.addListener([orbitRef, followRef, caption] {
        cameraLerp* o = orbitRef.get();
        GameObject* f = followRef.get();
        if (!o || !f) return;
        // The orbit opens on the heading the player was looking along.
        if (!o->canDrag) o->x = f->transform().eulerYaw();
        o->ChangeCam();
        f->setTag(o->canDrag ? kUntagged : kMainCamera);
        o->gameObject().setTag(o->canDrag ? kMainCamera : kUntagged);
        if (TextView* t = caption.get()) t->text = o->canDrag ? "DRIVE" : "LOOK";
    });
}

}  // namespace scenes::buspark
