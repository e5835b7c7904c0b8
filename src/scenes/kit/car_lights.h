#pragma once
// The lamps of a drivable car that follow its driving: the tail lights brighten while the
// driver's pedal works the brakes, and the white reversing lights show in reverse gear. On the
// car's root, beside its CarController; it finds the lamps by name ("TailLight",
// "ReverseLight") among the car's objects when the car starts, so the model decides their shape,
// place and resting colour.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/render/scene_render.h"

namespace platform {
class CarController;
}

namespace scenes {

class CarLights : public platform::Behaviour {
  public:
    /// Colour of a tail light while braking, and of a reversing light in reverse. A lit lamp makes
    /// its own light, so these go past 1: the renderer scales a colour by the light its face gets,
    /// and the car's rear is mostly in its own shade, lit by the sky alone (about 0.4).
    glm::vec4 brakeColour{2.6f, 0.35f, 0.3f, 1.0f};
    glm::vec4 reverseColour{2.4f, 2.4f, 2.4f, 1.0f};

  protected:
    void onStart() override;
    void onLateTick() override;

  private:
    struct Lamp {
        platform::Handle<platform::MeshRenderer> renderer;
        glm::vec4 resting{1.0f};
    };
    std::vector<Lamp> tail_, reverse_;
    platform::Handle<platform::CarController> car_;
};

}  // namespace scenes
