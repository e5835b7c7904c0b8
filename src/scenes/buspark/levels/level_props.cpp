/*
 * Turns each prop record of a level into a small object tree under one root. buildLevelProps walks
 * the level's lists, samples the surface height once at each prop's own point and hands both to
 * the builder for that kind. A builder places the root, adds shapes and colliders in the prop's
 * local frame, then attaches the behaviour that reacts to it. Nothing here runs per frame: later
 * motion comes from the animator clips, the physics bodies and those behaviours. Solid parts carry
 * the obstacles tag where touching them should count, while sensors are untagged trigger boxes.
 */
#include "scenes/buspark/levels/level_props.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/level_footprints.h"
#include "content/levels/level_surface.h"
#include "platform/anim/animator.h"
#include "content/anim/dance_clips.h"
#include "content/anim/stock_clips.h"
#include "content/anim/stroll_on_demand.h"
#include "platform/physics/physics_components.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "play/BoxColliderOffset.h"
#include "play/ColorLerp.h"
#include "play/Move.h"
#include "play/TrafficLightsControl1.h"
#include "play/animationScript.h"
#include "play/forcescript.h"
#include "play/lifter.h"
#include "play/ontrigger.h"
#include "scenes/buspark/levels/level_solids.h"
#include "scenes/kit/figure.h"
#include "scenes/kit/mesh_cache.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kCrateMassKg = 8.0f;
constexpr float kGateOpenDegrees = -85.0f;  // the arm swings away from the approaching car
constexpr double kGateOpenSeconds = 1.2;
constexpr float kDoorHeight = 2.6f;
constexpr double kDoorOpenSeconds = 1.2;

// The key holds all three dimensions, so only boxes of equal size can share a mesh; colour stays
// out of it because callers pass that separately.
std::shared_ptr<const MeshData> box(glm::vec3 size) {
    return sharedMesh(meshKey("box", {size.x, size.y, size.z}), [&] { return makeBox(size); });
}

BoxCollider& trigger(GameObject& o, glm::vec3 size, glm::vec3 centre) {
    auto& t = o.addComponent<BoxCollider>();
    t.isTrigger = true;
    t.size = size;
    t.setCentre(centre);
    return t;
}

// A post standing on the ground at local (x, 0, 0) of `parent`.
void post(GameObject& parent, float x, float height, glm::vec4 colour) {
    // obstacle() puts the collider's bottom at the post's origin, while the box mesh is centred on
    // its own, so the mesh goes up by half the height to match.
    GameObject& p = obstacle(parent, "Post", {size::kPole, height, size::kPole});
    p.transform().setLocalPosition({x, 0, 0});
    meshChild(p, "Mesh", box({size::kPole, height, size::kPole}), colour, {0, height / 2, 0});
}

void lift(GameObject& root, const Lift& l, float base, const LevelPalette& look) {
    GameObject& o = root.createChild("Lift");
    placeOnGround(o, l.deck.pose.at, l.deck.pose.yaw, base);
    // Kinematic, so the lift is moved by its animation and not by gravity or the weight of a car.
    // Deck, edges and sensor are children of this object and travel with it.
    o.addComponent<Rigidbody>().setKinematic(true);
    o.addComponent<Animator>().addState("Lift", content::liftClip(l.height, l.seconds));
    // The deck's top stands just proud of the ground so the wheels find it.
    const glm::vec2 s = l.deck.size;
    // The box is 0.2 thick and centred at -0.07, so it spans -0.17 to 0.03: its top is 3 cm above
    // the ground and the rest is sunk.
    GameObject& deck = meshChild(o, "Deck", sharedBevelledBox({s.x, 0.2f, s.y}, 0.04f),
                                 look.liftDeck, {0, -0.07f, 0});
    deck.addComponent<BoxCollider>().size = {s.x, 0.2f, s.y};
    MeshData stripes;
    // On a deck 3 m wide the stripe centres fall at x = -1.25 and 1.25, 0.125 m in from the edges.
    // At y = 0.04 and 0.02 thick they rest exactly on the deck's top.
    for (float side : {-1.0f, 1.0f})
        stripes.append(makeBox({0.25f, 0.02f, s.y - 0.2f}), glm::translate(glm::mat4(1.0f), {side * (s.x / 2 - 0.25f), 0.04f, 0}));
    meshChild(o, "Edges", std::make_shared<MeshData>(std::move(stripes)), look.barrierB);
    GameObject& sensor = o.createChild("LiftSensor");
    // Inset 0.2 m from each edge, so a 3 by 6 deck senses 2.6 by 5.6 and a car must be properly
    // aboard. The 0.5 floor keeps the box from vanishing or turning negative on a tiny deck.
    trigger(sensor, {std::max(0.5f, s.x - 0.4f), 1.6f, std::max(0.5f, s.y - 0.4f)}, {0, 0.8f, 0});
    sensor.addComponent<lifter>();
}

void gate(GameObject& root, const Gate& g, float base, const LevelPalette& look) {
    GameObject& o = root.createChild("Gate");
    placeOnGround(o, g.pose.at, g.pose.yaw, base);
    auto& anim = o.addComponent<Animator>();
    anim.addState("Closed", content::stillClip("Closed"));
    // The clip is given the name "Arm", which must stay the same as that of the child created
    // below.
    anim.addState("GATE_Vehicle_Moving", content::gateClip(kGateOpenDegrees, kGateOpenSeconds, "Arm"));
    // The sensor reaches back along the approach, so the arm is open by the time the car arrives.
    trigger(o, {g.width + 1.0f, 2.0f, size::kSensorReach}, {0, 1.0f, -size::kSensorReach / 2 + 0.5f});
    o.addComponent<ontrigger>();
    // Half a pole beyond the opening, so the posts' inner faces lie on its edges and the full
    // width stays clear.
    const float half = g.width / 2 + size::kPole / 2;
    post(o, -half, 1.2f, look.wall);
    post(o, half, 1.2f, look.wall);
    GameObject& arm = o.createChild("Arm");
    arm.setTag(kObstaclesTag);
    // The arm's origin is its hinge, at one end of the opening. With a width of 4 it sits at x =
    // -2 and the bar's centre 2 further along, so the bar spans the gap and swings about its end.
    arm.transform().setLocalPosition({-g.width / 2, 1.0f, 0});
    arm.addComponent<Rigidbody>().setKinematic(true);
    GameObject& bar = meshChild(arm, "Bar", box({g.width, 0.14f, 0.14f}), look.gateArm, {g.width / 2, 0, 0});
    // The collider is on the bar but the body is on the arm, so both carry the tag.
    bar.setTag(kObstaclesTag);
    bar.addComponent<BoxCollider>().size = {g.width, 0.14f, 0.14f};
}

void door(GameObject& root, const Door& d, float base, const LevelPalette& look) {
    GameObject& o = root.createChild("Door");
    placeOnGround(o, d.pose.at, d.pose.yaw, base);
    const float half = d.width / 2 + size::kPole / 2;
    post(o, -half, kDoorHeight + 0.4f, look.wall);
    post(o, half, kDoorHeight + 0.4f, look.wall);
    meshChild(o, "Lintel", box({d.width + 2 * size::kPole, 0.4f, size::kPole}), look.wall, {0, kDoorHeight + 0.2f, 0});
    // The shutter has its own object and animator so that it rises alone, by its full height,
    // while posts and lintel stay put.
    GameObject& shutter = o.createChild("Shutter");
    shutter.setTag(kObstaclesTag);
    shutter.addComponent<Rigidbody>().setKinematic(true);
    shutter.addComponent<Animator>().addState("Open", content::liftClip(kDoorHeight, kDoorOpenSeconds));
    // Eight slats at a pitch of 0.325 m, each 0.305 high, leave 2 cm gaps; the first is centred at
    // 0.1625 and the last at 2.4375.
    MeshData slats;
    for (int i = 0; i < 8; ++i)
        slats.append(makeBevelledBox({d.width, kDoorHeight / 8 - 0.02f, 0.1f}, 0.03f),
                     glm::translate(glm::mat4(1.0f), {0, kDoorHeight / 8 * (float(i) + 0.5f), 0}));
    GameObject& panel = meshChild(shutter, "Slats", std::make_shared<MeshData>(std::move(slats)), look.door);
    panel.setTag(kObstaclesTag);
    // One box covers the whole panel, so the gaps between slats are solid too.
    auto& solid = panel.addComponent<BoxCollider>();
    solid.size = {d.width, kDoorHeight, 0.1f};
    solid.setCentre({0, kDoorHeight / 2, 0});
    // A child of the door and not of the shutter, so the sensor stays at ground level when the
    // shutter rises. It covers from 0.5 m past the door back along local -z, and its script is
    // pointed at the shutter.
    GameObject& sensor = o.createChild("DoorSensor");
    trigger(sensor, {d.width + 1.0f, 2.0f, size::kSensorReach}, {0, 1.0f, -size::kSensorReach / 2 + 0.5f});
    sensor.addComponent<animationScript>().animator = &shutter;
}

void pusher(GameObject& root, const Pusher& p, float base, const LevelPalette& look) {
    GameObject& o = root.createChild("Crate");
    o.setTag(kObstaclesTag);
    // The crate's origin is its centre, so it is raised by half its size to rest on the surface
    // and its collider needs no offset.
    placeOnGround(o, p.pose.at, p.pose.yaw, base + size::kCrate / 2);
    o.addComponent<Rigidbody>().mass = kCrateMassKg;
    o.addComponent<BoxCollider>().size = glm::vec3(size::kCrate);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = sharedBevelledBox(glm::vec3(size::kCrate), 0.08f);
    r.colour = look.crate;
    // An arrow-like stripe on top shows which way it will go.
    meshChild(o, "Stripe", box({0.2f, 0.02f, size::kCrate * 0.8f}), look.barrierB, {0, size::kCrate / 2, 0});
    GameObject& sensor = o.createChild("Sensor");
    trigger(sensor, {6.0f, 2.0f, 6.0f}, {0, 0.5f, 0});
    // The force goes on the crate, which owns the body, not on the sensor child that travels with
    // it.
    o.addComponent<forcescript>().thrust = p.thrust;
}

// A positive walk makes a stroller facing its yaw; otherwise the figure stands facing 180 and its
// yaw is ignored. The identity comes from the position rounded to 0.1 m, so moving a pedestrian in
// the level data can change who it is.
void pedestrian(GameObject& root, const Pedestrian& p, float base) {
    GameObject& o = obstacle(root, "Pedestrian", {size::kPedestrian * 0.8f, 1.75f, size::kPedestrian * 0.6f});
    placeOnGround(o, p.at, p.walk > 0 ? p.yaw : 180, base);
    // Where it stands picks who it is, so every level's people differ and stay the same.
    const Passerby who = passerby(uint32_t(std::lround(p.at.x * 10)) * 73856093u ^
                                  uint32_t(std::lround(p.at.y * 10)) * 19349663u);
    GameObject& figure = passerbyFigure(o, who);
    if (p.walk > 0) {
        // The walk moves the pedestrian and its collider: a kinematic body the car can touch.
        o.addComponent<Rigidbody>().setKinematic(true);
        // The stroll animates the root, so the collider goes along; a standing figure gets its
        // animator on the figure alone, leaving the root still.
        o.addComponent<Animator>();
        o.addComponent<content::StrollOnDemand>(
            content::StrollPlan{p.walk, p.yaw, who.pace, kFigureHipHeight * who.height, who.phase});
    }
    else
        figure.addComponent<Animator>().addState("Idle", content::figureIdleClip());
    o.addComponent<Move>();
}

void trafficLight(GameObject& root, const TrafficLight& l, float base) {
    GameObject& o = obstacle(root, "TrafficLight", {size::kPole, 3.2f, size::kPole});
    placeOnGround(o, l.pose.at, l.pose.yaw, base);
    const glm::vec4 dark{0.14f, 0.15f, 0.17f, 1};
    // This key carries no dimensions, so every user of it must want the same pole; the lens and
    // lamp keys below work the same way.
    meshChild(o, "Pole", sharedMesh("lightpole", [] { return makeCylinder(0.08f, 2.4f, 10, Shading::Smooth); }), dark, {0, 1.2f, 0});
    meshChild(o, "Head", sharedBevelledBox({0.4f, 1.05f, 0.3f}, 0.05f), dark, {0, 2.85f, 0});
    auto& control = o.addComponent<TrafficLightsControl1>();
    auto lens = sharedMesh("lightlens", [] { return makeCylinder(0.12f, 0.04f, 14, Shading::Flat); });
    auto lamp = sharedMesh("lightlamp", [] { return makeSphere(0.11f, 1, Shading::Smooth); });
    // Each row ties a lamp's name, colour and height to the control's field for it, so the loop
    // can fill the handles without a case per colour.
    const struct {
        const char* name;
        glm::vec4 colour;
        float y;
        Handle<GameObject> TrafficLightsControl1::*field;
    } lamps[] = {{"Red", {1.0f, 0.15f, 0.1f, 1}, 3.2f, &TrafficLightsControl1::red},
                 {"Yellow", {1.0f, 0.78f, 0.1f, 1}, 2.85f, &TrafficLightsControl1::yellow},
                 {"Green", {0.2f, 0.95f, 0.35f, 1}, 2.5f, &TrafficLightsControl1::green}};
    for (const auto& lampDef : lamps) {
        GameObject& unlit = meshChild(o, std::string(lampDef.name) + "Lens", lens, lampDef.colour * glm::vec4(0.3f, 0.3f, 0.3f, 1),
                                      {0, lampDef.y, 0.15f});
        // The cylinder's axis is upright, so a quarter turn about x makes the flat lens face out
        // of the head. The dim lens always shows; the bright lamp bulges out over it when active.
        unlit.transform().setLocalEulerAngles({90, 0, 0});
        GameObject& lit = meshChild(o, lampDef.name, lamp, lampDef.colour, {0, lampDef.y, 0.16f});
        lit.setActive(lampDef.field == &TrafficLightsControl1::red);  // the cycle starts on red
        control.*lampDef.field = &lit;
    }
}

void marker(GameObject& root, const ColourMarker& m, float base, const LevelPalette& look) {
    GameObject& o = root.createChild("Marker");
    // Lifted 8 mm so the flat plane does not flicker against the surface under it.
    placeOnGround(o, m.area.pose.at, m.area.pose.yaw, base + 0.008f);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<MeshData>(makePlane(m.area.size));
    r.colour = look.markerCycle[0];
    r.castShadows = false;
    auto& cycle = o.addComponent<ColorLerp>();
    cycle.color.assign(look.markerCycle.begin(), look.markerCycle.end());
    cycle.lerpTime = 1.0f;
    // The marker already shows colour 0, so the cycle begins at index 1; the palette's cycle needs
    // at least two colours.
    cycle.colorIndex = 1;
}

void raise(GameObject& root, const RaiseZone& z, float base) {
    GameObject& o = root.createChild("RaiseZone");
    placeOnGround(o, z.area.pose.at, z.area.pose.yaw, base);
    // The area's y is the local z extent here. The zone has no mesh, and its box runs from the
    // surface to 2 m up.
    trigger(o, {z.area.size.x, 2.0f, z.area.size.y}, {0, 1.0f, 0});
    o.addComponent<BoxColliderOffset>();
}

}  // namespace

void buildLevelProps(const LevelData& level, GameObject& root, const LevelPalette& look) {
    // Sampled at the prop's origin only, so a prop on a deck stands on that deck, but a wide one
    // does not follow a change of height beneath it.
    auto base = [&](glm::vec2 at) { return surfaceHeight(level, at); };
    for (const Lift& l : level.lifts) lift(root, l, base(l.deck.pose.at), look);
    for (const Gate& g : level.gates) gate(root, g, base(g.pose.at), look);
    for (const Door& d : level.doors) door(root, d, base(d.pose.at), look);
    for (const Pusher& p : level.pushers) pusher(root, p, base(p.pose.at), look);
    for (const Pedestrian& p : level.pedestrians) pedestrian(root, p, base(p.at));
    for (const TrafficLight& l : level.lights) trafficLight(root, l, base(l.pose.at));
    for (const ColourMarker& m : level.markers) marker(root, m, base(m.area.pose.at), look);
    for (const RaiseZone& z : level.raises) raise(root, z, base(z.area.pose.at));
}

}  // namespace scenes
