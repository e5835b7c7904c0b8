#pragma once
// The ground footprints of a level's solids, shared by the validator (nothing may overlap) and
// the builder (meshes and colliders use the same sizes), and the 2-D overlap test between them.

#include <vector>

#include <glm/glm.hpp>

#include "content/levels/level_data.h"

namespace scenes {

/// Sizes of the solid props, metres: (across, along) their heading unless stated.
namespace size {
inline constexpr float kCone = 0.5f;             ///< base square side
inline constexpr float kConeHeight = 0.75f;
inline constexpr float kBarrierWidth = 0.45f;
inline constexpr float kBarrierHeight = 0.85f;
inline constexpr float kWallThickness = 0.3f;
inline constexpr float kWallHeight = 1.4f;
inline constexpr glm::vec2 kParkedCar{1.9f, 4.3f};
inline constexpr glm::vec2 kParkedBay{2.8f, 5.6f};  ///< the paint around a parked car
inline constexpr float kPedestrian = 0.6f;       ///< footprint square side
inline constexpr float kPole = 0.35f;            ///< light, gate and door posts, square side
inline constexpr float kCrate = 1.0f;            ///< the pushed crate, a cube
inline constexpr float kSensorReach = 6.0f;      ///< how far ahead of a gate or door the car is seen
}  // namespace size

/// A rectangle on the ground: centre, half extents (x across, y along the heading), heading.
struct Footprint {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.5f};
    float yaw = 0.0f;   ///< degrees
    int line = 0;       ///< declaring line
    const char* what = "";  ///< element keyword, for messages
};

/// The unit vector of a heading on the ground: yaw 0 -> (0, 1), 90 -> (1, 0).
glm::vec2 headingOf(float yawDegrees);
/// The unit vector to the right of a heading: yaw 0 -> (1, 0).
glm::vec2 rightOf(float yawDegrees);

/// Every solid of `level`, in file order within each kind.
std::vector<Footprint> solidFootprints(const LevelData& level);

/// The footprint of a car of `size` (width, length) standing at `pose`.
Footprint carFootprint(const GroundPose& pose, glm::vec2 size, int line, const char* what);

/// Whether two footprints overlap by more than `tolerance` metres (separating-axis test).
bool overlaps(const Footprint& a, const Footprint& b, float tolerance = 0.01f);

}  // namespace scenes
