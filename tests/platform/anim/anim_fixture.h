#pragma once
// A fresh engine with the animation module plugged in, and pose comparisons.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animation_module.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_builder.h"
#include "support/test_engine.h"

namespace platform::testing {

/// The test frame: 1/64 s, so that sums of frames are exact and times land on keys exactly.
inline constexpr double kFrame = 1.0 / 64.0;

class AnimTest : public ::testing::Test {
  protected:
    AnimTest() {
        t.engine.setService<AnimationModule>(module);
        t.engine.addModule(*module);
    }

    /// Builds the scene: a root object "Rig" at `start` with an animator that `setUp` fills.
    Animator& rig(const std::function<void(Animator&)>& setUp, glm::vec3 start = {0, 0, 0}) {
        t.start("anim", [this, setUp, start](Engine& e) {
            GameObject& o = e.createObject("Rig");
            o.transform().setLocalPosition(start);
            animator = &o.addComponent<Animator>();
            setUp(*animator);
        });
        return *animator;
    }
    GameObject& object() const { return animator->gameObject(); }
    glm::vec3 position() const { return object().transform().localPosition(); }
    /// `n` frames of kFrame.
    void frames(int n) { t.step(n, kFrame); }
    bool logged(const std::string& fragment) const { return t.log.contains(fragment); }

    TestEngine t;
    std::shared_ptr<AnimationModule> module = std::make_shared<AnimationModule>();
    Animator* animator = nullptr;
};

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Angle between two rotations in degrees (0..180).
inline float degreesBetween(const glm::quat& a, const glm::quat& b) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

}  // namespace platform::testing
