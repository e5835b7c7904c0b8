#pragma once
// A level-sized test world for the props: a fresh engine with physics and animation, frames and
// physics steps of 1/64 s (one step per frame, exact sums), and builders for trigger volumes
// and tagged bodies.

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animation_module.h"
#include "platform/physics/physics_module.h"
#include "play/register_play.h"
#include "support/test_track.h"

namespace platform::testing {

/// One frame, and one physics step, in seconds.
inline constexpr double kFrame = 1.0 / 64.0;
/// Frames in `seconds` (seconds a multiple of kFrame).
inline int framesIn(double seconds) { return int(seconds / kFrame + 0.5); }

class PropWorld : public ::testing::Test {
  protected:
    PropWorld() {
        registerPlay();
        addPhysics(t, physics);
        t.engine.setService<AnimationModule>(animation);
        t.engine.addModule(*animation);
    }

    /// Builds the scene "level" with `build` and starts it (starts run at the first frame).
    void level(std::function<void(Engine&)> build) { t.start("level", std::move(build)); }

    /// A static trigger box of `size` on a new object (root, or child of `parent`).
    static GameObject& volume(Engine& e, const std::string& name, glm::vec3 at, GameObject* parent = nullptr,
                              glm::vec3 size = glm::vec3(2.0f)) {
        GameObject& o = parent ? parent->createChild(name) : e.createObject(name);
        o.transform().setPosition(at);
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return o;
    }
    /// A 1 m box body tagged `tag` at `at`.
    static GameObject& body(Engine& e, const std::string& name, const std::string& tag, glm::vec3 at,
                            bool kinematic = false) {
        GameObject& o = e.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<Rigidbody>().setKinematic(kinematic);
        o.addComponent<BoxCollider>();
        return o;
    }
    /// Throws `o` straight down so that it reaches what lies 3 m below within half a second,
    /// even when that falls too.
    static void throwDown(GameObject& o) { o.getComponent<Rigidbody>()->setVelocity({0, -8.0f, 0}); }

    void frames(int n) { t.step(n, kFrame); }
    void seconds(double s) { frames(framesIn(s)); }
    /// Info lines of the debug log equal to `text`, repeats in a row included.
    long logged(const std::string& text) const {
        long n = 0;
        for (const LogLine& l : t.log.lines())
            if (l.level == LogLevel::Info && l.text == text) n += l.repeats;
        return n;
    }
    bool loggedError(const std::string& fragment) const {
        return std::any_of(t.log.lines().begin(), t.log.lines().end(), [&](const LogLine& l) {
            return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
        });
    }

    TestEngine t{kFrame};
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    std::shared_ptr<AnimationModule> animation = std::make_shared<AnimationModule>();
};

}  // namespace platform::testing
