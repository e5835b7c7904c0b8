#pragma once
// Writing clips in code, a few lines each:
//   ClipBuilder("Lift").length(4).position("", {{0, {0, 0, 0}}, {4, {0, 3, 0}}}).relative()
//       .easeInOut().event(4, "onLiftTop").build()
// Channel calls pick the track of a path (creating it); relative(), relativeToRest() and
// easeInOut() apply to the track or channel written last.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace platform {

/// A rotation key in Euler degrees (z, then x, then y, as transforms use them).
struct EulerKey {
    double time = 0.0;
    glm::vec3 degrees{0.0f};
    Ease ease = Ease::Linear;
};

class ClipBuilder {
  public:
    explicit ClipBuilder(std::string name) { clip_.name = std::move(name); }

    /// Seconds; when never set, the latest key or event time.
    ClipBuilder& length(double seconds);
    /// Loops the clip (default: plays once and holds its last pose).
    ClipBuilder& loop(bool on = true);
    /// Local position keys (metres) of the object at `path` ("" = the animator's own object).
    ClipBuilder& position(const std::string& path, std::vector<Vec3Key> keys);
    /// Local rotation keys in Euler degrees.
    ClipBuilder& rotation(const std::string& path, const std::vector<EulerKey>& keys);
    /// Local rotation keys as quaternions.
    ClipBuilder& rotationQuat(const std::string& path, std::vector<QuatKey> keys);
    /// Local scale keys.
    ClipBuilder& scale(const std::string& path, std::vector<Vec3Key> keys);
    /// The last track's values become offsets from the pose at state entry.
    ClipBuilder& relative();
    /// The last track's values become offsets from the target's rest pose.
    ClipBuilder& relativeToRest();
    /// Every segment of the channel written last eases in and out.
    ClipBuilder& easeInOut();
    /// Calls operation `name` on the animator object's behaviours at `seconds`.
    ClipBuilder& event(double seconds, std::string name);

    /// The clip, keys sorted by time. Checked when an animator takes it (validateClip).
    ClipRef build() const;

  private:
    enum class Channel { None, Position, Rotation, Scale };
    AnimationTrack& track(const std::string& path);
    void touch(double time) { latest_ = std::max(latest_, time); }

    AnimationClip clip_;
    bool lengthSet_ = false;
    double latest_ = 0.0;
    int lastTrack_ = -1;
    Channel lastChannel_ = Channel::None;
};

}  // namespace platform
