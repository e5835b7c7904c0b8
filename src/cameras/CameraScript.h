#pragma once
// A free-flying first-person camera on a rigid body: "Horizontal" and "Vertical" move the body
// at `speed` along its right and forward axes (never faster on a diagonal), "Mouse X" turns it,
// "Mouse Y" tilts the camera, and the cursor stays locked and hidden until Escape frees it, which
// lasts until the next release of the primary button.

#include "platform/core/behaviour.h"
#include "platform/physics/physics_components.h"
#include "platform/render/scene_render.h"

class CameraScript : public platform::Behaviour {
public:
    /// The camera that tilts (a child of the body, usually); none tilts nothing.
    platform::Handle<platform::SceneCamera> m_Camera;

protected:
    void onStart() override;
    void onTick() override;

private:
    void moveAndTurn();
    void tilt();
    void updateCursor();

    float speed = 5.0f;              // metres a second
    float m_lookSensitivity = 3.0f;  // degrees per unit of raw mouse movement
    bool m_cursorIsLocked = true;
    platform::Handle<platform::Rigidbody> m_Rigid;  // the body on this object, found at start
};
