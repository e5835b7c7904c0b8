#pragma once
// Laying out the UI: every active element under a canvas, in draw order, with its rectangle in
// screen pixels (origin top-left, y down). The UI module keeps one such layout a frame; hit
// tests, rectangle queries and drawing read it.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/ui/ui_elements.h"

namespace platform {

/// One element laid out, in draw order.
struct LaidOutElement {
    /// Expires with the object, so a layout that outlives a destruction never reaches a freed one.
    Handle<GameObject> object;
    UiRect pixels;      ///< screen pixels, origin top-left
    float scale = 1.0f; ///< pixels per canvas unit
};

/// Every active, unmarked element of `engine`'s scenes on a `screen`-pixel screen, in draw
/// order: canvases by ascending sort order (ties in scene order), each tree pre-order.
std::vector<LaidOutElement> layOut(Engine& engine, glm::ivec2 screen);

/// `object` laid out alone, exactly where layOut places it, from its ancestors only (for code
/// that follows one element every frame without laying the whole UI out); nullopt when it is
/// inactive, marked or under no canvas.
std::optional<LaidOutElement> layOutOne(GameObject& object, glm::ivec2 screen);

}  // namespace platform
