#pragma once
// The game's low-poly person: a head with hair, a torso, arms with hands and legs with shoes, each
// part hanging from its joint ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR" as the figure
// clips expect). The celebration figure dances; pedestrians walk.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/object_template.h"

namespace scenes {

/// The colours a person wears.
struct FigureColours {
    glm::vec4 shirt{0.15f, 0.55f, 0.95f, 1.0f};
    glm::vec4 trousers{0.2f, 0.22f, 0.32f, 1.0f};
    glm::vec4 hair{0.22f, 0.14f, 0.08f, 1.0f};
};

/// Metres from the ground to a figure's hip joints at its full height: the legs' length.
inline constexpr float kFigureHipHeight = 0.92f;

/// How one passer-by differs from the next: clothes from the people's palette, height and pace.
struct Passerby {
    FigureColours colours;
    float height = 1.0f;  ///< scale of the 1.8 m figure, 0.9..1.06
    float pace = 1.3f;    ///< walking speed, metres a second, 1.05..1.45
    float phase = 0.0f;   ///< where in its round trip it starts, 0..1
};

/// The passer-by that `seed` picks; the same seed always gives the same one.
Passerby passerby(uint32_t seed);

/// Adds a person's parts under `root`, standing on its origin facing +z, 1.8 m tall.
void buildFigureParts(platform::GameObject& root, const FigureColours& colours);

/// A template of the dancing figure (shirt colour varies by `shirt`).
platform::ObjectTemplate figureTemplate(glm::vec4 shirt = {0.15f, 0.55f, 0.95f, 1.0f});

/// A passer-by's figure as a child "Figure" of `parent` (on its origin, facing +z, at its
/// height); the caller animates it.
platform::GameObject& passerbyFigure(platform::GameObject& parent, const Passerby& who);

}  // namespace scenes
