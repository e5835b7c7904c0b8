/*
 * Finds a car's lamps once at start, then recolours them on every late tick from the vehicle's
 * brake and gear state. The colours found at start become the resting colours, so a lamp
 * recoloured elsewhere later is overwritten on the next late tick.
 */
#include "scenes/kit/car_lights.h"

#include "platform/core/game_object.h"
#include "platform/vehicle/car_controller.h"

namespace scenes {

using namespace platform;

namespace {

// Searches depth first, `o` included; a match without a renderer is passed over, but its children
// are still searched.
void collect(GameObject& o, const char* name, std::vector<Handle<MeshRenderer>>& found) {
    if (o.name() == name)
        if (auto* r = o.getComponent<MeshRenderer>()) found.push_back(r);
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), name, found);
}

}  // namespace

void CarLights::onStart() {
    auto lamps = [&](const char* name, std::vector<Lamp>& into) {
        std::vector<Handle<MeshRenderer>> found;
        collect(gameObject(), name, found);
        into.clear();
        for (const Handle<MeshRenderer>& r : found) into.push_back({r, r->colour});
    };
    lamps("TailLight", tail_);
    lamps("ReverseLight", reverse_);
    car_ = gameObject().getComponent<CarController>();
}

void CarLights::onLateTick() {
    const CarController* car = car_.get();
    // Without a controller or a vehicle both flags stay false, and the lamps show their resting
    // colours.
    const Vehicle* vehicle = car ? car->vehicle() : nullptr;
    const bool braking = vehicle && vehicle->brakeLights();
    const bool reversing = vehicle && vehicle->gear() == 'R';
    auto show = [](const std::vector<Lamp>& lamps, bool lit, const glm::vec4& colour) {
        for (const Lamp& lamp : lamps)
            if (MeshRenderer* r = lamp.renderer.get()) r->colour = lit ? colour : lamp.resting;
    };
    show(tail_, braking, brakeColour);
    show(reverse_, reversing, reverseColour);
}

}  // namespace scenes
