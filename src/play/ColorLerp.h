#pragma once
// A material that cycles through a list of colours: each frame the renderer's own colour eases
// towards the current target while a progress value eases towards 1; once the progress passes
// 0.9 the next colour becomes the target, however close the colour has got.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/render/scene_render.h"

class ColorLerp : public platform::Behaviour {
public:
    /// This object's own mesh renderer (found at start; empty when there is none).
    platform::Handle<platform::MeshRenderer> meshRenderer;
    /// Easing rate per second for both the colour and the progress (0 freezes the cycle).
    float lerpTime = 1.0f;
    /// The colours to cycle through (red, green, blue, alpha; 0..1); at least one.
    std::vector<glm::vec4> color;
    /// Index into `color` of the colour being approached.
    int colorIndex = 0;
    /// Progress towards the current colour, 0..1; the next colour is taken above 0.9.
    float time = 0.0f;

protected:
    /// Finds the renderer; an empty colour list is reported and leaves the colour alone.
    void onStart() override;
    /// One easing step; an index outside the colour list is reported and starts over at 0.
    void onTick() override;
};
