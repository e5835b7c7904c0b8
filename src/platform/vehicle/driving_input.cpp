#include "platform/vehicle/driving_input.h"

#include "platform/vehicle/car_controller.h"

namespace platform {

void DrivingInput::sampleInput(Engine&) {
    CarController* car = car_.get();
    if (car && !car->scripted) car->control = mapPlayerControl(input_.state(), onScreen_);
}

void DrivingInput::carEnabled(CarController& car) { car_ = &car; }

void DrivingInput::carDisabled(CarController& car) {
    if (car_.get() == &car) car_.reset();
}

}  // namespace platform
