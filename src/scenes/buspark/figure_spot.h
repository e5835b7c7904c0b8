#pragma once
// Where the celebration figure will stand: on the object the car's rules instantiate the dancer
// at, a child of the car's root. A few times a second it looks for room beside the driver's door,
// then beside the passenger's, then behind the car, and stands where a figure fits clear of
// whatever is parked or built there; with no room anywhere it stands behind the car.

#include "platform/core/behaviour.h"

namespace scenes {

class FigureSpot : public platform::Behaviour {
  public:
    float sideGap = 1.4f;      ///< metres from the car's side to the figure's middle
    float rearGap = 1.1f;      ///< metres from the car's tail to the figure's middle
    float figureRoom = 0.45f;  ///< radius a dancing figure needs, metres

  protected:
    void onLateTick() override;

  private:
    int frames_ = 0;
};

}  // namespace scenes
