#pragma once
// Drives a car along a route of waypoints: pure pursuit on a look-ahead point, forward or in
// reverse per segment, slowing for the last metres of each segment and stopping at its end
// before the next begins. Used by the driver's `autopilot` command to prove a level solvable.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"
#include "platform/vehicle/car_control.h"
#include "platform/vehicle/vehicle_settings.h"

namespace platform {

struct RoutePoint {
    glm::vec3 position{0.0f};  ///< on the ground, metres
    bool reverse = false;      ///< the leg that ends here is driven backwards
};

/// A level's reference route, as scene data.
class DrivingRoute : public Component {
public:
    std::vector<RoutePoint> points;
    float cruiseKmh = 9.0f;   ///< forward target speed
    float reverseKmh = 5.0f;  ///< reverse target speed
};

class Autopilot {
public:
    Autopilot(std::vector<RoutePoint> route, const VehicleSettings& car, float cruiseKmh = 9.0f,
              float reverseKmh = 5.0f);
    /// The control for a car at `position` facing `rotation`, moving at `speedKmh` (signed).
    CarControl step(glm::vec3 position, glm::quat rotation, float speedKmh, float dt);
    bool finished() const { return next_ >= route_.size(); }
    size_t nextPoint() const { return next_; }

private:
    std::vector<RoutePoint> route_;
    VehicleSettings car_;
    float cruise_, reverse_;
    size_t next_ = 0;
    bool started_ = false;
    float stopTimer_ = 0.0f;  // time spent stopped at a change of direction
};

}  // namespace platform
