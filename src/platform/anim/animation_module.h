#pragma once
// Drives every animator of the running scenes at the animation phase of the frame: after the
// resume pass, before the late ticks. Per animator: transitions, time, poses, then its events,
// delivered by name to the behaviours of the animator's object through the class registry.

#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace platform {

class AnimationModule : public FrameModule {
  public:
    FrameLayer layer() const override { return FrameLayer::Animation; }
    /// Updates, in the order their objects became active, every enabled animator whose object is
    /// active in the hierarchy and not marked for destruction, by `dt` game seconds (0 freezes
    /// them). Animators created by this frame's events wait for the next one.
    void animate(Engine& engine, double dt) override;

    /// Animators announce themselves when their object enters the active hierarchy, so a frame
    /// visits only them, not every object of the scene.
    void add(Animator& animator) { animators_.emplace_back(&animator); }

  private:
    std::vector<Handle<Animator>> animators_;
};

}  // namespace platform
