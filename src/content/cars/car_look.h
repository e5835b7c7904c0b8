#pragma once
// How a car looks, as data: the catalogue reads it and the scenes' car builder draws it.

#include <glm/vec4.hpp>

namespace scenes {

/// The cabin's silhouette; Super is the low mid-engined cabin with a rear wing.
enum class CabinShape { Hatch, Saloon, Van, Pickup, Bus, Coupe, Suv, Super };

/// What a car carries on its roof.
enum class RoofKind { None, Sign, LightBar, Rack };

struct CarLook {
    glm::vec4 paint{0.85f, 0.2f, 0.18f, 1.0f};
    CabinShape cabin = CabinShape::Hatch;
    float bodyHeight = 0.55f;  ///< metres of body above the wheel hubs' line
    float cabinHeight = 0.55f;
    RoofKind roof = RoofKind::None;
};

}  // namespace scenes
