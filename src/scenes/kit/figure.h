#pragma once
// The game's low-poly person: a head with hair, a torso, arms with hands and legs with shoes, each
// part hanging from its joint ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR" as the figure
// clips expect). The celebration figure dances; pedestrians walk.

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

/// Adds a person's parts under `root`, standing on its origin facing +z, 1.8 m tall.
void buildFigureParts(platform::GameObject& root, const FigureColours& colours);

/// A template of the dancing figure (shirt colour varies by `shirt`).
platform::ObjectTemplate figureTemplate(glm::vec4 shirt = {0.15f, 0.55f, 0.95f, 1.0f});

/// A walking person as a child "Figure" of `parent` (on its origin, facing +z).
platform::GameObject& walkingFigure(platform::GameObject& parent, const FigureColours& colours);

}  // namespace scenes
