#pragma once
// Turns "which collider pairs touch after this step" into enter events: the rules for which
// pairs report, the diff against the previous step, and the replayable order (private to the
// physics folder; no Bullet here).

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/physics/physics_events.h"

namespace platform {

/// An unordered collider pair, stored with `first < second`.
struct TouchPair {
    ColliderId first;
    ColliderId second;

    auto operator<=>(const TouchPair&) const = default;
};

/// A pair in the form `makePair` normalises it to.
TouchPair makePair(ColliderId x, ColliderId y);

/// What a touching pair reports: a trigger event when either collider is a trigger and either
/// side has a body; a contact when both are solid and either side is dynamic; else nothing.
std::optional<TouchKind> touchKind(bool triggerX, BodyKind kindX, bool triggerY, BodyKind kindY);

/// The event for a pair of the given kind, sides ordered and "other objects" filled in.
TouchEvent makeEvent(TouchKind kind, const EventSide& x, const EventSide& y);

/// Triggers first, then contacts; within each by (smaller owner, larger owner), then collider ids.
void sortEvents(std::vector<TouchEvent>& events);

/// Follows which pairs touch from step to step. A touch ends only once its pair has come clearly
/// apart: a body pressed against another is pushed clear now and then by the solver, or bounces
/// back a few centimetres, and coming back from there is still the same touch.
class TouchTracker {
  public:
    /// Metres between two bodies' bounding boxes beyond which they have come apart.
    static constexpr float kReleaseGap = 0.1f;

    /// Takes the reportable pairs touching after a step (any order, repeats allowed; the vector
    /// comes back holding scratch data) and returns, sorted, those that begin a touch: not held
    /// from before. A held pair not touching now stays held while `apart(pair)` is false.
    const std::vector<TouchPair>& update(std::vector<TouchPair>& touching,
                                         const std::function<bool(const TouchPair&)>& apart);
    /// True when `pair` touched after the last `update`.
    bool touched(const TouchPair& pair) const;
    /// Lets go at once of the pairs with a side for which `gone(BodyId)` is true (bodies taken
    /// out of the world): back in, touching is a new touch.
    template <class Gone>
    void forget(Gone&& gone) {
        std::erase_if(held_, [&](const Held& h) { return gone(h.pair.first.body) || gone(h.pair.second.body); });
    }

  private:
    struct Held {
        TouchPair pair;
        bool touching = true;  // after the last update; false = near, not yet apart
    };
    std::vector<Held> held_;  // sorted by pair
    std::vector<Held> next_;
    std::vector<TouchPair> began_;
};

}  // namespace platform
