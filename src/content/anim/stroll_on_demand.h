#pragma once
// A walking pedestrian's clip, made when it is first needed: every level is built up front but
// only the one being played is active, so the people of the others never hold their walks.

#include "content/anim/stroll_clip.h"
#include "platform/core/component.h"

namespace content {

/// Gives the "Stroll" state of its plan (see strollClip) to the Animator on its object the first
/// time the object is active in the hierarchy, before that Animator's first update; without an
/// Animator there it logs an error. Later activations keep the clip already given.
class StrollOnDemand : public platform::Component {
  public:
    explicit StrollOnDemand(const StrollPlan& plan) : plan_(plan) {}

  protected:
    void onActiveInHierarchyChanged(bool active) override;

  private:
    StrollPlan plan_;
    bool given_ = false;
};

}  // namespace content
