#pragma once
// A fresh engine with input, UI and the camera classes for the camera rigs: pointer and key events as a window
// reports them (pixels from the top left of a 1920 x 1080 screen), a canvas for UI that a drag
// may land on, and helpers to read where a camera is relative to what it circles.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "cameras/register_cameras.h"
#include "platform/input/input.h"
#include "platform/render/scene_render.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/register_vehicle.h"
#include "support/test_engine.h"

namespace platform::testing {

struct RigFixture {
    TestEngine t;
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<UiModule> ui = std::make_shared<UiModule>(*input);

    RigFixture() {
        registerCameras();
        registerVehicleClasses();  // the on-screen steering wheel
        t.engine.setService<InputModule>(input);
        t.engine.setService<UiModule>(ui);
        t.engine.addModule(*input);
        t.engine.addModule(*ui);
        input->setScreenSize({1920, 1080});  // one pixel per canvas unit
    }

    void press(int64_t id, glm::vec2 at) { input->push({RawInput::Kind::PointerDown, id, at, "", 0}); }
    void move(int64_t id, glm::vec2 at) { input->push({RawInput::Kind::PointerMove, id, at, "", 0}); }
    void release(int64_t id, glm::vec2 at) { input->push({RawInput::Kind::PointerUp, id, at, "", 0}); }
    void key(const char* name, bool down) {
        input->push({down ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp, 0, {}, name, 0});
    }
    /// One frame with the pointer pressed at `from`, one with it moved by `by`, one released.
    void drag(int64_t id, glm::vec2 from, glm::vec2 by) {
        press(id, from);
        t.step();
        move(id, from + by);
        t.step();
        release(id, from + by);
        t.step();
    }

    /// An object with a camera.
    GameObject& camera(Engine& e, glm::vec3 at) {
        GameObject& o = e.createObject("Camera");
        o.addComponent<SceneCamera>();
        o.transform().setPosition(at);
        return o;
    }
    /// A canvas with one opaque panel of `size` pixels at `at` (top left), for drags that start on the UI.
    GameObject& panel(Engine& e, glm::vec2 at, glm::vec2 size) {
        GameObject& canvas = e.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& o = canvas.createChild("Panel");
        o.addComponent<RectTransform>().place({0, 0}, size, at);
        o.addComponent<ImageView>();
        return o;
    }
};

/// Yaw in degrees of `p` seen from `centre` (0 along +z, growing towards +x).
inline float yawAround(glm::vec3 centre, glm::vec3 p) {
    return glm::degrees(std::atan2(p.x - centre.x, p.z - centre.z));
}

/// `degrees` wrapped into -180..180.
inline float wrap180(float degrees) { return std::remainder(degrees, 360.0f); }

/// Pitch in degrees of `p` above `centre`.
inline float elevationAbove(glm::vec3 centre, glm::vec3 p) {
    glm::vec3 d = p - centre;
    return glm::degrees(std::atan2(d.y, glm::length(glm::vec2(d.x, d.z))));
}

/// Whether `o` looks straight at `point`.
inline bool faces(const GameObject& o, glm::vec3 point) {
    return glm::dot(glm::normalize(point - o.transform().position()), o.transform().forward()) > 0.99999f;
}

}  // namespace platform::testing
