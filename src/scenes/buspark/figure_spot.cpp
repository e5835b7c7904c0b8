/*
 * Chooses a local position under the car, working in the car's frame and converting to world space
 * just for the raycasts. The first place with a clear ray wins, so the table's order is the order
 * of preference. Until the parent has a CarController and the physics service exists, the object
 * stays where it is.
 */
#include "scenes/buspark/figure_spot.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/car_controller.h"

namespace scenes {

using namespace platform;

namespace {
constexpr int kEveryFrames = 10;  // the car moves little in a sixth of a second near its bay
}

void FigureSpot::onLateTick() {
    if (frames_++ % kEveryFrames != 0) return;
    GameObject* car = gameObject().parent();
    auto* controller = car ? car->getComponent<CarController>() : nullptr;
    auto* physics = engine().service<PhysicsModule>();
    if (!controller || !physics) return;
    const VehicleSettings& s = controller->settings;
    const glm::vec3 half = s.chassisHalfExtents;
    // The car's origin sits at its centre of mass, so the ground is that far below it.
    const float ground = -s.centreOfMassHeight;
    // Each place with the way out to it from just outside the body, in the car's frame.
    struct Place {
        glm::vec3 stand, from, out;
    };
    const float sideX = half.x + sideGap, backZ = -(half.z + rearGap);
    const Place places[] = {{{-sideX, ground, 0.5f}, {-half.x - 0.05f, 0, 0.5f}, {-1, 0, 0}},
                            {{sideX, ground, 0.5f}, {half.x + 0.05f, 0, 0.5f}, {1, 0, 0}},
                            {{0, ground, backZ}, {0, 0, -half.z - 0.05f}, {0, 0, -1}}};
    const glm::mat4 toWorld = car->transform().localToWorld();
    const auto world = [&](glm::vec3 p) { return glm::vec3(toWorld * glm::vec4(p, 1)); };
    glm::vec3 chosen = places[2].stand;
    for (const Place& p : places) {
        // The ray starts 5 cm outside the body to miss the car itself and ends figureRoom beyond
        // the stand. With half.x at 0.9 the first ray runs from x -0.95 to -2.75 for a stand at
        // -2.3.
        const glm::vec3 reach = glm::vec3(p.stand.x, 0, p.stand.z) + p.out * figureRoom;
        if (!physics->raycast(world(p.from), world(reach))) {
            chosen = p.stand;
            break;
        }
    }
    gameObject().transform().setLocalPosition(chosen);
}

}  // namespace scenes
