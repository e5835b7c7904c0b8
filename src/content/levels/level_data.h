#pragma once
// One level as plain data: what a level file says, element by element, before anything is built.
// Ground coordinates are (x, z) in metres on a ground rectangle centred on the origin; yaw is in
// degrees, 0 facing +z, 90 facing +x. Every element remembers its file line for error messages.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace scenes {

/// The two game modes; each looks different.
enum class LevelMode { City, Modern };

/// A position on the ground with a heading.
struct GroundPose {
    glm::vec2 at{0.0f};  ///< (x, z), metres
    float yaw = 0.0f;    ///< degrees, 0 = facing +z
};

/// A rectangle on the ground: `size` = (width across the heading, length along it), metres.
struct GroundRect {
    GroundPose pose;
    glm::vec2 size{1.0f};
    int line = 0;  ///< line of the file that declared it (1-based; 0 = not from a file)
};

struct Cone { glm::vec2 at{0.0f}; int line = 0; };
/// A barrier running along its heading, `length` metres long.
struct Barrier { GroundPose pose; float length = 1.0f; int line = 0; };
/// A straight wall between two ground points.
struct Wall { glm::vec2 from{0.0f}, to{0.0f}; int line = 0; };
/// A parked car in its own painted bay; `colour` is the paint (sRGB 0..1).
struct ParkedCar { GroundPose pose; glm::vec4 colour{1.0f}; int line = 0; };
/// An axis-aligned block: `size` = (width along x, depth along z, height), metres.
struct Building { glm::vec2 at{0.0f}; glm::vec3 size{1.0f}; int line = 0; };
/// A platform that rises `height` metres over `seconds` once the car drives onto it.
struct Lift { GroundRect deck; float height = 1.0f; float seconds = 1.0f; };
/// A swinging arm across a lane `width` metres wide; the car drives through along the heading.
struct Gate { GroundPose pose; float width = 3.0f; int line = 0; };
/// A light crate that shoves itself along its heading with `thrust` newtons when the car nears.
struct Pusher { GroundPose pose; float thrust = 100.0f; int line = 0; };
/// A figure in the way; it vanishes when the car touches it. With a `walk` it paces back and
/// forth along `yaw` over `walk` metres centred on `at`; with none (0) it stands.
struct Pedestrian { glm::vec2 at{0.0f}; int line = 0; float yaw = 0.0f; float walk = 0.0f; };
/// A traffic light facing along its heading.
struct TrafficLight { GroundPose pose; int line = 0; };
/// A painted area cycling through colours.
struct ColourMarker { GroundRect area; };
/// A volume that raises the car's collision box for a while.
struct RaiseZone { GroundRect area; };
/// A roller door `width` metres wide that opens upwards when the car nears along the heading.
struct Door { GroundPose pose; float width = 3.0f; int line = 0; };
/// A sloped driveway `size` = (width across, length along the heading) metres, rising from the
/// ground at its low end to `height` metres at its high end (the end along the heading).
struct Ramp { GroundPose pose; glm::vec2 size{3.0f, 10.0f}; float height = 1.0f; int line = 0; };
/// An upper floor on pillars, axis-aligned: `size` = (width along x, length along z), its top
/// `height` metres above the ground.
struct Deck { glm::vec2 at{0.0f}; glm::vec2 size{10.0f}; float height = 3.0f; int line = 0; };
/// One point of the reference route; `reverse`: the leg ending here is driven backwards.
struct RouteStep { glm::vec2 at{0.0f}; bool reverse = false; int line = 0; };

/// Everything one level file declares.
struct LevelData {
    std::string source;  ///< the file it came from (for messages)
    LevelMode mode = LevelMode::City;
    int number = 0;                  ///< 1..30 within its mode
    int levelLine = 0;               ///< line of the level element
    glm::vec2 ground{0.0f};          ///< (width along x, length along z), metres
    GroundPose spawn;                ///< where the car starts
    int spawnLine = 0;               ///< line of the spawn element
    GroundRect finish;               ///< the bay to park in
    int edgeLine = 0;                ///< line of the edge element (the ground's rim closed); 0 = open
    std::vector<Cone> cones;
    std::vector<Barrier> barriers;
    std::vector<Wall> walls;
    std::vector<ParkedCar> parked;
    std::vector<Building> buildings;
    std::vector<Lift> lifts;
    std::vector<Gate> gates;
    std::vector<Pusher> pushers;
    std::vector<Pedestrian> pedestrians;
    std::vector<TrafficLight> lights;
    std::vector<ColourMarker> markers;
    std::vector<RaiseZone> raises;
    std::vector<Door> doors;
    std::vector<Ramp> ramps;
    std::vector<Deck> decks;
    std::vector<RouteStep> route;
};

}  // namespace scenes
