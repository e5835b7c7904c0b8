#pragma once
// The garage's paint controls: a PAINT button by the car on show, the swatch bar along the bottom
// (big round swatches, the one the car wears ringed) with its close control, and the paint
// controller `CarSpecs` they call. PaintBar keeps them in step with the car on show.

#include "menu/CarSpecs.h"
#include "menu/MenuManager.h"
#include "platform/core/behaviour.h"

namespace scenes::menu {

/// Shows the PAINT button only while one of cars 1 to 4 is on show and the bars are closed,
/// closes the bars when another car comes on show, and rings the swatch the car on show wears.
class PaintBar : public platform::Behaviour {
public:
    platform::Handle<CarSpecs> specs;
    platform::Handle<platform::GameObject> paintButton;

protected:
    void onTick() override;
};

/// Builds the paint controls into the garage screen `garage` for the first four of `mm.cars`
/// (the showroom's models), and the CarSpecs object that paints them.
CarSpecs& buildPaintBar(platform::GameObject& garage, const MenuManager& mm);

}  // namespace scenes::menu
