/*
 * Runs a counter whose number can be saved, restored and reset by rebuilding the scene. After
 * reload() a new counter starts at 0 until load() fetches the saved value, while the static starts
 * keeps growing.
 */
#include "scenes/debug/sandbox.h"

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace scenes {

using namespace platform;

Handle<SandboxCounter> SandboxCounter::instance;
int SandboxCounter::starts = 0;

void SandboxCounter::onCreate() { instance = this; }

void SandboxCounter::onStart() {
    ++starts;
    Debug::Log("sandbox counter started");
}

void SandboxCounter::onTick() {
    if (ticking) ++frames;
}

void SandboxCounter::save() { Store::SetInt("sandboxCount", count); }
void SandboxCounter::load() { count = Store::GetInt("sandboxCount"); }

namespace {
// The wait comes first, so the first step is taken after 0.5 s. The loop has no end of its own and
// holds `t` by reference, so the transform must outlive the sequence.
Routine walk(Transform& t) {
    for (;;) {
        co_await waitGameSeconds(0.5);
        t.translate(t.forward());
        t.setEulerAngles(t.eulerAngles() + glm::vec3(0, 90, 0));
    }
}
}  // namespace

void SandboxCounter::startWalking() { startSequence(walk(transform())); }
void SandboxCounter::reload() { engine().loadScene("Sandbox"); }

void registerSandbox(Engine& engine) {
    engine.registerScene("Sandbox", [](Engine& e) {
        GameObject& ground = e.createObject("Ground");
        ground.setTag("ground");
        e.createObject("Counter").addComponent<SandboxCounter>();
    });
}

}  // namespace scenes
