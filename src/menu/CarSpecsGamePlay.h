#pragma once
// The play scene's side of the paint: once it starts, it paints the placed car (cars 1 to 4)
// with the swatch the garage stored under the car's paint key. It reads the key once; later
// changes of the key do not follow.

#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/scene_render.h"

class CarSpecsGamePlay : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Body = platform::Handle<platform::MeshRenderer>;

    /// The play scene's paint swatches, in the garage's order: swatch n's image colour is paint n.
    std::vector<Object> car1Color;
    /// Cars 1 to 4 of the play scene (car k is element k - 1); those that are on get painted.
    std::array<Object, 4> cars;
    /// The painted bodies of cars 1 to 4.
    Body cars1Material, cars2Material, cars3Material, cars4Material;

    /// Paints each of cars 1 to 4 that is on with its stored swatch. A stored number outside the
    /// swatches (or negative) is an error line and paints swatch 0.
    void colorSelect();

protected:
    void onStart() override { colorSelect(); }
};
