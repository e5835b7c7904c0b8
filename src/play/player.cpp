/*
 * Runs a parking level from the car's side: obstacle contacts raise a count that can fail the run,
 * and entering the finish completes it. Either ending freezes the body and asks the GameManager
 * for a panel. onStart comes first, since it gathers the sounds, counter text, ground and start
 * pose that the later callbacks use. The fixed tick samples the speed a bump is judged by, while
 * the frame tick fades the counter's flash and returns a car that has left the ground box.
 */
#include "play/player.h"

#include <algorithm>
#include <cmath>

#include "cameras/SmoothFollow.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/physics/physics_components.h"
#include "platform/vehicle/car_controller.h"
#include "play/GameManager.h"

using namespace platform;

namespace {

constexpr float kFallLimit = 2.0f;     // metres below the ground's top that mean the car went over an edge
constexpr float kBoundsMargin = 1.0f;  // metres beyond the ground's edge that mean it left the level
constexpr size_t kCrashChild = 5;      // the crash among the scene's sounds (after the car's own)
constexpr float kPulseSeconds = 0.45f;
constexpr glm::vec4 kPulseRed{1.0f, 0.25f, 0.2f, 1.0f};

}  // namespace

void player::onStart() {
    soundObj = engine().findWithTag("sounds");
    if (GameManager* gm = GameManager::instance.get()) collisiontxt = gm->collisiontext;
    triggercount = 0;
    if (GameObject* sounds = soundObj.get())
        if (GameObject* fail = sounds->child(1))
            if (auto* s = fail->getComponent<AudioSource>()) s->stop();
    writeCounter();
    // Kept before any flash, because pulseCounter() fades back to this colour.
    if (TextView* t = collisiontxt.get()) counterColour_ = t->colour;
    ground_ = engine().findWithTag("ground");
    if (auto* car = gameObject().getComponent<CarController>()) {
        const Transform& at = gameObject().transform();
        // The stored point lies centreOfMassHeight below the object's position, measured along the
        // car's own up so that a tilted start converts too. resetTo() gets this same pose.
        start_ = {at.position() - at.up() * car->settings.centreOfMassHeight, at.rotation()};
        haveStart_ = true;
    }
}

Rigidbody* player::body() {
    // Looked up once it is there: a search of the car's components on every step and frame costs
    // a sizeable share of a level's frame beside the physics.
    if (!body_) body_ = gameObject().getComponent<Rigidbody>();
    return body_.get();
}

void player::onFixedTick() {
    // Metres per second to km/h: 10 m/s gives 36. A bump reads this sample rather than the
    // velocity left after the impact.
    if (auto* rb = body()) speedKmh_ = glm::length(rb->velocity()) * 3.6f;
}

bool player::offTheLevel() const {
    GameObject* g = ground_.get();
    auto* box = g ? g->getComponent<BoxCollider>() : nullptr;
    if (!box) return false;
    // In the ground's local space a moved or turned ground needs no special case.
    const glm::vec3 local = glm::inverse(g->transform().localToWorld()) * glm::vec4(gameObject().transform().position(), 1.0f);
    const glm::vec3 d = local - box->centre(), half = box->size * 0.5f;
    // With a box of size (40, 2, 60) the halves are 20, 1 and 30: the car is off below 1 - 2 = -1
    // in height, or beyond 21 in x or 31 in z. Height above the ground is not limited.
    return d.y < half.y - kFallLimit || std::abs(d.x) > half.x + kBoundsMargin || std::abs(d.z) > half.z + kBoundsMargin;
}

void player::onTick() {
    pulseCounter(float(Time::unscaledDeltaTime()));
    // The level's rules cannot end a run whose car fell off the world, so it is put back.
    auto* rb = body();
    // A body made kinematic by freeze() stays where the run ended.
    if (!haveStart_ || !rb || rb->isKinematic() || !offTheLevel()) return;
    const glm::vec3 p = gameObject().transform().position();
    Debug::Log("player: the car left the level at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
               std::to_string(p.z) + "); put back at its start");
    if (auto* car = gameObject().getComponent<CarController>()) car->resetTo(start_);
}

void player::pulseCounter(float dt) {
    TextView* t = collisiontxt.get();
    if (!t || pulseLeft_ <= 0.0f) return;
    pulseLeft_ = std::max(0.0f, pulseLeft_ - dt);
    // The weight falls from 1 to 0: with 0.225 s of 0.45 s left the text is halfway to red, and
    // the clamp above makes the last step land exactly on its own colour.
    t->colour = glm::mix(counterColour_, kPulseRed, pulseLeft_ / kPulseSeconds);
}

// Strength grows with speed up to 20 km/h: at 10 km/h the volume is 0.65 and the second shake
// argument 0.11; from 20 km/h on they stay at 1.0 and 0.18.
void player::feelBump() {
    if (auto* device = engine().service<DeviceService>()) device->vibrate();
    // Harder bumps sound louder and jolt the view further.
    const float hard = std::clamp(speedKmh_ / 20.0f, 0.0f, 1.0f);
    if (AudioSource* crash = sound(kCrashChild)) {
        crash->setVolume(0.3f + 0.7f * hard);
        crash->play();
    }
    pulseLeft_ = kPulseSeconds;
    if (SmoothFollow* camera = SmoothFollow::_Instance.get()) camera->shake(0.3f, 0.04f + 0.14f * hard);
}

void player::writeCounter() {
    GameManager* gm = GameManager::instance.get();
    if (TextView* t = collisiontxt.get())
        t->text = std::to_string(noofcollisions) + "/0" + std::to_string(gm ? gm->collisions : 0);
}

void player::freeze() {
    if (auto* rb = body()) rb->setKinematic(true);
}

AudioSource* player::sound(size_t child) {
    GameObject* sounds = soundObj.get();
    GameObject* c = sounds ? sounds->child(child) : nullptr;
    return c ? c->getComponent<AudioSource>() : nullptr;
}

void player::playSound(size_t child) {
    if (AudioSource* s = sound(child)) s->play();
}

void player::onContactEnter(GameObject& other) {
    if (!other.compareTag("obstacles") || !openforcollision) return;
    feelBump();
    // Contacts at 0.0 s and 0.3 s count as one; the next can count once collision() has run.
    openforcollision = false;
    ++noofcollisions;
    writeCounter();
    GameManager* gm = GameManager::instance.get();
    // Equality rather than "at least" keeps further counted contacts from repeating the failure.
    if (gm && noofcollisions == gm->collisions) {
        freeze();
        playSound(1);
        gm->activePanel("failPanel");
    }
    schedule("collision", 0.5, [this] { collision(); });
}

void player::onTriggerEnter(GameObject& other) {
    // The count is raised at the end, so entering the finish again does not celebrate twice.
    if (!other.compareTag("finish") || triggercount != 0) return;
    if (GameObject* c = myConfetti.get()) c->setActive(true);
    playSound(2);
    playSound(3);
    freeze();
    playerDance();
    ++triggercount;
}

void player::playerDance() {
    GameObject* at = playerSpawnPoint.get();
    GameObject* figure = nullptr;
    if (at && playerObj.valid()) figure = &engine().instantiate(playerObj, at->transform().position(), at->transform().rotation());
    // Drawn even when no figure was made; the complete panel is requested in that case too.
    int r = engine().random().range(1, 7);
    Debug::Log("Random : " + std::to_string(r));
    if (Animator* a = figure ? figure->getComponentInChildren<Animator>() : nullptr) a->setBool("Dance" + std::to_string(r), true);
    if (GameManager* gm = GameManager::instance.get()) gm->activePanel("completePanel");
}
