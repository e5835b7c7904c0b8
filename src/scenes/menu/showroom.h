#pragma once
// The menu's 3D stage: a round showroom with every garage car on a turntable (only car 1 shown at
// first), its lighting, and where the showroom camera starts.

#include <vector>

#include "content/cars/car_catalogue.h"
#include "platform/core/engine.h"
#include "platform/render/environment.h"

namespace scenes {

struct Showroom {
    /// The turntable: what the camera circles and the cars stand on.
    platform::Handle<platform::GameObject> vehicleRoot;
    /// The car models in garage order, car 1 on and the others off.
    std::vector<platform::Handle<platform::GameObject>> cars;
};

/// Builds the stage with one model per catalogue car.
Showroom buildShowroom(platform::Engine& e, const std::vector<CarSpec>& garage);
/// The showroom's light: a warm key light over the turntable and a cool studio backdrop.
platform::Environment showroomLighting();
/// Puts `camera` in front of the turntable, a little above it and facing it.
void placeShowroomCamera(platform::GameObject& camera, const Showroom& stage);

}  // namespace scenes
