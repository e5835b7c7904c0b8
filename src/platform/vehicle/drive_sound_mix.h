#pragma once
// What the driving sounds should do for one moment of driving: the engine's revs and loudness,
// whether the reversing beeper sounds and how hard the tyres are working. Pure rules, so the
// sound follows the car in a way that can be checked without a mixer.
//
//   engine   revs from idle (0) to the redline (1): a tenth at idle, rising with speed (twice as
//            fast in the short reverse gear) and with the pedal that drives; louder on the pedal
//   beeper   in reverse gear
//   tyres    a hard brake (over half the brake) above 10 km/h, full at 25 km/h and more; steering
//            past 70 % of the lock above 12 km/h, full at 25 km/h; the handbrake dragging the
//            locked rear wheels above 4 km/h, full at 16 km/h; the loudest of the three

namespace platform {

/// What the car is doing, as the driving sounds hear it.
struct DriveSoundInput {
    float speedKmh = 0.0f;      ///< along the heading, km/h, signed (> 0 forward)
    float topSpeedKmh = 60.0f;  ///< the car's forward top speed, km/h, > 0
    bool reverseGear = false;   ///< the gearbox is in reverse
    float drive = 0.0f;         ///< depth of the pedal that is driving the car, 0..1 (0 while it brakes)
    float brake = 0.0f;         ///< service brake from the pedal while rolling, share of full, 0..1
    float steer = 0.0f;         ///< steering applied, share of full lock either way, 0..1
    bool handbrake = false;     ///< the handbrake is pulled
};

/// The sounds' targets; the player's volume is applied after.
struct DriveSoundMix {
    float engineRpm = 0.0f;     ///< 0 (idle) .. 1 (redline)
    float engineVolume = 0.0f;  ///< 0..1
    bool beeper = false;        ///< the reversing beeper sounds
    float tyres = 0.0f;         ///< loudness of the tyre noise, 0..1 (0 = silent)
};

/// The mix for `in` (values outside their ranges are clamped; non-finite ones read as 0).
DriveSoundMix mixDriveSound(const DriveSoundInput& in);

}  // namespace platform
