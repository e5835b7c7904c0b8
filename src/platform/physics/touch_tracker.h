#pragma once
// Turns "which collider pairs touch after this step" into enter events: the rules for which
// pairs report, the diff against the previous step, and the replayable order (private to the
// physics folder; no Bullet here).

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

class TouchTracker {
  public:
    /// Takes the reportable pairs touching after a step (any order, repeats allowed; the vector
    /// comes back holding scratch data) and returns those that did not touch after the previous
    /// step, sorted.
    const std::vector<TouchPair>& update(std::vector<TouchPair>& touching);
    /// True when `pair` touched after the last `update`.
    bool touched(const TouchPair& pair) const;

  private:
    std::vector<TouchPair> touching_;
    std::vector<TouchPair> began_;
};

}  // namespace platform
