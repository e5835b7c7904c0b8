/*
 * Writes eased input into the current car's control each frame, keeping the ramps at rest while
 * none can take it.
 */
#include "platform/vehicle/driving_input.h"

#include "platform/vehicle/car_controller.h"

namespace platform {

void DrivingInput::sampleInput(Engine& engine) {
    CarController* car = car_.get();
    if (!car || car->scripted) {
        ramp_.reset();
        return;
    }
    car->control = ramp_.update(input_.state(), onScreen_, car->speedKmh(), float(engine.deltaTime()));
}

void DrivingInput::carEnabled(CarController& car) {
    car_ = &car;
    ramp_.reset();
}

void DrivingInput::carDisabled(CarController& car) {
    // Disabling an earlier car must not drop the one enabled after it.
    if (car_.get() == &car) car_.reset();
}

}  // namespace platform
