/*
 * Puts a car with the given settings through separate runs on a test track and gathers the results
 * in one Measured. The runs with direct controls show what the car can do; measureKeys repeats the
 * braking through ControlRamp, which shows what easing the keys costs. Each run builds its own
 * track, and each key run its own ramp, so no speed, steering angle or half-built brake carries
 * over. Times are counted in physics steps and multiplied by kStep.
 */
#include "car_measures.h"

#include <cmath>
#include <vector>

#include "drive_measures.h"
#include "platform/vehicle/control_ramp.h"
#include "test_track.h"

namespace platform::test {

namespace {
constexpr CarControl kGas{1.0f, 0.0f, false};
constexpr CarControl kBrake{-1.0f, 0.0f, false};

// A null key gives an input with nothing held.
InputState holding(const char* key) {
    InputState s;
    if (key) s.keysHeld.insert(key);
    return s;
}

// Steps with `key` held through the player's ramp (one input frame per physics step).
void press(TestTrack& track, ControlRamp& ramp, const char* key) {
    track.step(ramp.update(holding(key), {}, track.car().speedKmh(), kStep));
}

void measureKeys(const VehicleSettings& s, Measured& m) {
    {
        TestTrack track;
        track.placeCar(s);
        ControlRamp ramp;
        for (int i = 0; i < 300; ++i) {
            press(track, ramp, "down");
            // Speed is negative in reverse, so the sign is flipped; the result stays 0 if the car
            // never rolls back.
            m.reverseKmh = std::fmax(m.reverseKmh, -track.car().speedKmh());
        }
    }
    {
        TestTrack track;
        track.placeCar(s);
        ControlRamp ramp;
        int steps = 0;
        // Stops just short of the lock, since the angle may only approach it. A result of 500
        // steps means the lock was not reached.
        while (track.car().steeringAngleDeg() < 0.999f * s.steeringLockDeg && steps < 500) {
            press(track, ramp, "right");
            ++steps;
        }
        m.keyToFullLock = static_cast<float>(steps) * kStep;
    }
    {
        TestTrack track;
        track.placeCar(s);
        ControlRamp ramp;
        track.runUntil(kGas, [](const Vehicle& c) { return c.speedKmh() >= 30.0f; }, 30.0f);
        const glm::vec3 start = track.position();
        const glm::vec3 heading = track.forward();
        const float from = track.car().speedKmh() / 3.6f;
        for (int i = 0; i < 5; ++i) press(track, ramp, "down");
        // Average deceleration over five steps as a share of brakeForce / massKg. For instance,
        // losing 0.3 m/s in 0.1 s is 3 m/s²; against a full 10 m/s² that is 0.3.
        m.keyBrakeFirst01 = (from - track.car().speedKmh() / 3.6f) / (5 * kStep) / (s.brakeForce / s.massKg);
        for (int i = 0; i < 500 && !track.car().holding(); ++i) press(track, ramp, "down");
        m.keyStopFrom30 = along(start, heading, track.position());
    }
}

}  // namespace

Measured measure(const VehicleSettings& s) {
    Measured m;
    {
        TestTrack track;
        track.placeCar(s);
        int steps = 0;
        while (track.car().speedKmh() < 30.0f && steps < 2000) {
            track.step(kGas);
            ++steps;
        }
        m.secondsTo30 = static_cast<float>(steps) * kStep;
        // Carries on from the end of the sprint, so the top speed needs no second run-up.
        for (int i = 0; i < 1500; ++i) {
            track.step(kGas);
            m.topSpeedKmh = std::fmax(m.topSpeedKmh, track.car().speedKmh());
        }
    }
    {
        TestTrack track;
        track.placeCar(s);
        auto crawl = [](const Vehicle& car) { return CarControl{cruiseThrottle(car, 6.0f), 1.0f, false}; };
        // Driven unrecorded first, so that the circle is fitted to a steady turn and not to the
        // way into it.
        track.drive(6.0f, crawl);
        std::vector<glm::vec2> path;
        for (int i = 0; i < 1000; ++i) {
            track.step(crawl(track.car()));
            const glm::vec3 axle = track.rearAxleCentre();
            path.push_back({axle.x, axle.z});
        }
        m.turnRadius = fitCircle(path).radius;
    }
    {
        TestTrack track;
        track.placeCar(s);
        track.runUntil(kGas, [](const Vehicle& c) { return c.speedKmh() >= 30.0f; }, 30.0f);
        const glm::vec3 start = track.position();
        const glm::vec3 heading = track.forward();
        track.runUntil(kBrake, [](const Vehicle& c) { return c.holding(); }, 10.0f);
        m.stopFrom30 = along(start, heading, track.position());
    }
    measureKeys(s, m);
    return m;
}

}  // namespace platform::test
