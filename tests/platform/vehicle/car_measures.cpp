#include "car_measures.h"

#include <cmath>
#include <vector>

#include "drive_measures.h"
#include "test_track.h"

namespace platform::test {

namespace {
constexpr CarControl kGas{1.0f, 0.0f, false};
constexpr CarControl kBrake{-1.0f, 0.0f, false};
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
        for (int i = 0; i < 1500; ++i) {
            track.step(kGas);
            m.topSpeedKmh = std::fmax(m.topSpeedKmh, track.car().speedKmh());
        }
    }
    {
        TestTrack track;
        track.placeCar(s);
        auto crawl = [](const Vehicle& car) { return CarControl{cruiseThrottle(car, 6.0f), 1.0f, false}; };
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
    return m;
}

}  // namespace platform::test
