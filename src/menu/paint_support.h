#pragma once
// What the garage's paint controller and the play scene's one share: a swatch list (scene
// objects whose image colour is a paint), the body renderers of cars 1 to 4, and the lookup
// from a swatch number to a colour that never reads past the end of the list.

#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/render/scene_render.h"

namespace paint_support {

using Object = platform::Handle<platform::GameObject>;
using Body = platform::Handle<platform::MeshRenderer>;

/// The body renderer field of car `k` (1..4) of a paint controller: cars1Material ... cars4Material.
template <class Specs>
Body& bodyOf(Specs& specs, int k) {
    Body* bodies[] = {&specs.cars1Material, &specs.cars2Material, &specs.cars3Material, &specs.cars4Material};
    return *bodies[k - 1];
}

/// `index` when it names one of `swatches` (0-based); otherwise an error line naming `who` and
/// `what` (the key or argument it came from), and 0.
int validSwatch(const std::vector<Object>& swatches, int index, std::string_view who, std::string_view what);

/// Paints car `k` (1..4) with the swatch its paint key holds: sets the main colour of `body`'s
/// own material. A missing renderer, or no usable swatch, is an error line and paints nothing.
void paintFromStore(int k, const std::vector<Object>& swatches, const Body& body, std::string_view who);

}  // namespace paint_support
