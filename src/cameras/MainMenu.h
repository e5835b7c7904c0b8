#pragma once
// The showroom camera of the menu: it circles the displayed car slowly about the vertical axis
// through the car's root, always facing it. While a finger is down (or the primary mouse button
// held) the horizontal drag swings it round instead, and the main camera's field of view narrows
// from 60 towards 50 degrees; on release the slow circling and the wide view come back.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class MainMenu : public platform::Behaviour {
public:
    /// The last showroom camera that started; nothing reads it.
    static platform::Handle<MainMenu> _Instance;
    /// The displayed car's root: the centre of the circle. Without one the camera stays put.
    platform::Handle<platform::GameObject> vehicleRoot;
    /// Swing speed: degrees per frame per unit of "Mouse X" while dragging (clamped to +-2 units);
    /// the idle circling is 0.02 of it per frame.
    float cameraRotateSpeed = 5.0f;

protected:
    void onStart() override;
    void onTick() override;

private:
    float x = 0.0f;  ///< swing of the current frame, degrees
};
