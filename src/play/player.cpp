#include "play/player.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/physics/physics_components.h"
#include "play/GameManager.h"

using namespace platform;

void player::onStart() {
    soundObj = engine().findWithTag("sounds");
    if (GameManager* gm = GameManager::instance.get()) collisiontxt = gm->collisiontext;
    triggercount = 0;
    if (GameObject* sounds = soundObj.get())
        if (GameObject* fail = sounds->child(1))
            if (auto* s = fail->getComponent<AudioSource>()) s->stop();
    writeCounter();
}

void player::writeCounter() {
    GameManager* gm = GameManager::instance.get();
    if (TextView* t = collisiontxt.get())
        t->text = std::to_string(noofcollisions) + "/0" + std::to_string(gm ? gm->collisions : 0);
}

void player::freeze() {
    if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->setKinematic(true);
}

void player::playSound(size_t child) {
    GameObject* sounds = soundObj.get();
    GameObject* c = sounds ? sounds->child(child) : nullptr;
    if (auto* s = c ? c->getComponent<AudioSource>() : nullptr) s->play();
}

void player::onContactEnter(GameObject& other) {
    if (!other.compareTag("obstacles") || !openforcollision) return;
    if (auto* device = engine().service<DeviceService>()) device->vibrate();
    openforcollision = false;
    ++noofcollisions;
    writeCounter();
    GameManager* gm = GameManager::instance.get();
    if (gm && noofcollisions == gm->collisions) {
        freeze();
        playSound(1);
        gm->activePanel("failPanel");
    }
    schedule("collision", 0.5, [this] { collision(); });
}

void player::onTriggerEnter(GameObject& other) {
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
    int r = engine().random().range(1, 7);
    Debug::Log("Random : " + std::to_string(r));
    if (Animator* a = figure ? figure->getComponentInChildren<Animator>() : nullptr) a->setBool("Dance" + std::to_string(r), true);
    if (GameManager* gm = GameManager::instance.get()) gm->activePanel("completePanel");
}
