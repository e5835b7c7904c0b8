#pragma once
// The on-screen driving controls: pedal and arrow buttons, or a steering wheel that turns with a
// drag and springs back; MobileControls reports what the shown kind holds to the player's
// driving input each frame (DrivingInput maps it into the car's control), and Dashboard shows
// the car's speed and gear. The scene builds the visuals; these behaviours only read and write
// them. Touch positions here are window pixels (origin top-left), as the UI lays out.

#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"
#include "platform/vehicle/control_mapper.h"

namespace platform {

/// A wheel on screen: a touch that begins on it turns it by the angle it sweeps around the
/// centre; released, it springs back to straight.
class SteeringWheel : public Behaviour {
public:
    float maxAngle = 200.0f;     ///< degrees either way at full lock
    float returnSpeed = 540.0f;  ///< degrees a second back to centre when let go
    /// The picture that turns with the wheel (drawn rotated).
    Handle<PictureView> picture;

    /// -1..1 (positive = right); exactly 0 while the wheel is not being turned.
    float input() const { return held_ ? angle_ / maxAngle : 0.0f; }
    float angle() const { return angle_; }
    bool held() const { return held_; }

protected:
    void onTick() override;
    void onDisable() override;

private:
    bool held_ = false;
    int64_t touch_ = 0;
    float angle_ = 0.0f;
    float lastTouchAngle_ = 0.0f;
};

/// Shows the kind of controls the driving settings ask for and reports what they hold: nothing
/// while the settings ask for the keyboard, or once the controls are switched off.
class MobileControls : public Behaviour {
public:
    Handle<Button> gas, brake, left, right;
    Handle<SteeringWheel> wheel;
    Handle<GameObject> buttonsGroup;  ///< shown for the touch-screen kind
    Handle<GameObject> wheelGroup;    ///< shown for the steering-wheel kind

protected:
    void onTick() override;
    void onDisable() override;

private:
    void report(const OnScreenInput& shown);
};

/// The selector position an automatic's lever would show for the car's dashboard gear (see
/// Vehicle::gear) at `speedKmh` (either sign): 'P' standing on the handbrake, 'R', 'N', or 'D' for
/// every forward gear.
char selectorPosition(char gear, float speedKmh, bool handbrake);

/// The speed in whole km/h and the selector strip P R N D with the car's position lit.
class Dashboard : public Behaviour {
public:
    Handle<TextView> speedText;  ///< the number alone; the unit is a label beside it
    /// The strip's letters in the order P, R, N, D; the lit one takes `litColour`, the rest `dimColour`.
    Handle<TextView> selector[4];
    glm::vec4 litColour{1.0f}, dimColour{1.0f, 1.0f, 1.0f, 0.35f};

protected:
    void onTick() override;
};

}  // namespace platform
