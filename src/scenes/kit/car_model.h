#pragma once
// Car templates built from a few numbers: a body and a cabin drawn as side profiles in the shape
// of their cabin type, with tinted glass, bumpers, lamps and four wheels, sized from the car's
// driving settings so that the body sits on its wheels and the collision box matches what the
// player sees.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/cars/car_look.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object_template.h"
#include "platform/render/scene_render.h"
#include "platform/vehicle/vehicle_settings.h"

namespace scenes {

/// The painted shell of a car (body and cabin as one mesh): its renderer's colour is the car's
/// paint. On the root of every car built by carTemplate.
class CarPaint : public platform::Component {
public:
    platform::Handle<platform::MeshRenderer> body;  ///< the one renderer the paint colours
};

/// The visual part of a car on `root` (the car's centre of mass); returns the body object whose
/// renderer is the car's paint (body and cabin).
platform::GameObject& buildCarModel(platform::GameObject& root, const platform::VehicleSettings& settings,
                                    const CarLook& look);

/// One wheel (tyre and rim in their own colours) of `radius` and `width` metres, turning about x.
std::shared_ptr<const platform::MeshData> wheelMesh(float radius, float width);

/// The four wheels of a car (front left, front right, rear left, rear right) as children of
/// `root`, standing on the ground below the centre of mass.
std::array<platform::GameObject*, 4> buildWheels(platform::GameObject& root, const platform::VehicleSettings& settings);

/// A car to look at, without a controller: a child `name` of `parent` with its model and wheels,
/// the wheels standing on the parent's y = 0 plane.
platform::GameObject& showCar(platform::GameObject& parent, const std::string& name,
                              const platform::VehicleSettings& settings, const CarLook& look);

/// A template of a drivable car: root tagged "Player" with the car controller, its model and
/// wheels; `extra` adds game behaviours to the root.
platform::ObjectTemplate carTemplate(const std::string& name, const platform::VehicleSettings& settings,
                                     const CarLook& look, std::function<void(platform::GameObject&)> extra = {});

}  // namespace scenes
