#pragma once
// Celebration effects: confetti that bursts up and flutters down while its object is active.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"

namespace scenes {

class Confetti : public platform::Behaviour {
public:
    int pieces = 90;
    float spread = 4.0f;  ///< metres around the object

protected:
    void onEnable() override;
    void onTick() override;

private:
    struct Piece {
        platform::Handle<platform::GameObject> object;
        glm::vec3 velocity;
        glm::vec3 spin;  ///< radians per second about its own axes
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};  ///< its turn in one frame of turnFor seconds
        float turnFor = -1.0f;
    };
    std::vector<platform::Handle<platform::GameObject>> pieces_;  ///< every piece of the burst
    std::vector<Piece> live_;                                       ///< the pieces still falling
};

/// An inactive confetti object with its pieces' look; switch it on to celebrate.
platform::GameObject& makeConfetti(platform::GameObject& parent);

}  // namespace scenes
