/*
 * Eases one swing value each tick, towards the drag or the idle rate, then turns the camera about
 * the car's root by it and faces the root. The field of view eases even when there is no root.
 */
#include "cameras/MainMenu.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/scene_render.h"

using namespace platform;

Handle<MainMenu> MainMenu::_Instance;

namespace {
constexpr float kZoomedFov = 50.0f, kWideFov = 60.0f;

float lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void MainMenu::onStart() { _Instance = this; }

void MainMenu::onTick() {
    const float dt = float(Time::deltaTime());
    SceneCamera* camera = RenderModule::mainCamera(engine());
    float wanted = kWideFov;
    if (Input::GetMouseButton(0)) {
        // Easing avoids a jump when a drag starts: at 60 frames a second, each frame covers a
        // twelfth of the gap to at most 10 degrees.
        x = lerp(x, std::clamp(Input::GetAxis("Mouse X"), -2.0f, 2.0f) * cameraRotateSpeed, 5.0f * dt);
        if (camera) camera->fieldOfView = std::clamp(camera->fieldOfView, kZoomedFov, kWideFov);
        wanted = kZoomedFov;
    } else {
        x = lerp(x, cameraRotateSpeed * 0.02f, 10.0f * dt);
    }
    if (camera) camera->fieldOfView = lerp(camera->fieldOfView, wanted, dt);
    const GameObject* root = vehicleRoot.get();
    if (!root) return;
    const glm::vec3 centre = root->transform().position();
    transform().rotateAround(centre, {0, 1, 0}, x);
    transform().lookAt(centre);
}
