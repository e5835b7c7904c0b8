#pragma once
// The look-around view of a level: a second camera that carries the drag orbit round the car,
// and a HUD button that puts the screen on it and back. The follow camera keeps following all
// the while, so the chase view returns exactly as it would have been; the orbit only runs while
// the player looks.

#include "cameras/cameraLerp.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

namespace scenes::buspark {

/// Switches the screen between the follow camera and the orbit, on the orbit camera's object.
class LookAround : public platform::Behaviour {
public:
    platform::Handle<cameraLerp> orbit;
    platform::Handle<platform::GameObject> followCamera;
    /// The button's text: "LOOK" while driving, "DRIVE" while looking.
    platform::Handle<platform::TextView> caption;

    /// From the follow camera to the orbit, opened on the heading the player was looking along,
    /// or back.
    void toggle();

protected:
    /// The orbit has taken the car at its start by now (it starts first); until the player looks
    /// it stays off.
    void onStart() override;
};

/// Adds the orbit camera beside `followCamera` (the scene's main camera) and the LOOK button to
/// `hud`. Drags that turn `steeringWheel` (may be null) never swing the orbit.
void buildLookAround(platform::GameObject& hud, platform::GameObject& followCamera, platform::GameObject* steeringWheel);

}  // namespace scenes::buspark
