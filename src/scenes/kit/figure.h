#pragma once
// The celebration figure: a low-poly person whose parts hang from their joints, with the six
// dances on its animator (bool parameters "Dance1".."Dance6").

#include <glm/glm.hpp>

#include "platform/core/object_template.h"

namespace scenes {

/// A template of the dancing figure (shirt colour varies by `shirt`).
platform::ObjectTemplate figureTemplate(glm::vec4 shirt = {0.15f, 0.55f, 0.95f, 1.0f});

}  // namespace scenes
