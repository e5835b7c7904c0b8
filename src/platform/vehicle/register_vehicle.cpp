/*
 * Registers the vehicle behaviours, driving sound included, in the global class registry, each
 * under a string equal to its C++ class name.
 */
#include "register_vehicle.h"

#include "car_controller.h"
#include "driving_sound.h"
#include "mobile_controls.h"
#include "platform/core/class_registry.h"

namespace platform {

void registerVehicleClasses() {
    ClassRegistry& r = ClassRegistry::global();
    r.define<CarController>("CarController");
    r.define<MobileControls>("MobileControls");
    r.define<SteeringWheel>("SteeringWheel");
    r.define<Dashboard>("Dashboard");
    r.define<DrivingSound>("DrivingSound");
}

}  // namespace platform
