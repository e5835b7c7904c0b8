#pragma once
// The garage's paint controller: it opens and closes the swatch bar and the bar with its close
// control, and paints the car on show (cars 1 to 4 only) with the swatch touched, storing the
// swatch number under the car's paint key ("car1color" ... "car4color") for the play scene.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/scene_render.h"

class CarSpecs : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Body = platform::Handle<platform::MeshRenderer>;

    /// The paint swatches, shared by the four cars: swatch n's image colour is paint n.
    std::vector<Object> car1Color;
    /// The garage models of cars 1 to 4 (car k is element k - 1); only the car on show is on.
    std::array<Object, 4> cars;
    /// The painted bodies of cars 1 to 4.
    Body cars1Material, cars2Material, cars3Material, cars4Material;
    /// The bar that holds the swatches.
    Object colorBar;
    /// The bar with the control that closes the paint bars.
    Object backBar;

    /// Opens the swatch bar and the back bar.
    void Color();
    /// Shows the back bar alone.
    void Tattoo();
    /// Closes both bars.
    void DisableBars();
    /// Paints the car on show, if it is one of cars 1 to 4, with swatch `colorNumber` (0-based)
    /// and stores the number under its paint key. A number outside the swatches is an error
    /// line and paints (and stores) swatch 0.
    void colorSelect(int colorNumber);

protected:
    /// Closes the bars, stores swatch 0 for each car without a stored paint, and shows every
    /// garage model in its stored paint.
    void onStart() override;
};
