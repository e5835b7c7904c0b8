/*
 * Turns the collider pairs found touching after a step into a sorted list of touches that have
 * just begun, and builds the events for them. Pairs are first put in a fixed order, so the same
 * two colliders compare equal whichever comes first. The tracker keeps a sorted list of held pairs
 * between steps and merges each new list against it; a held pair that stops touching is kept as
 * near until the caller's test says it is apart. The event helpers keep no state and order sides
 * and events by owner before collider id.
 */
#include "platform/physics/touch_tracker.h"

#include <algorithm>
#include <tuple>

namespace platform {

TouchPair makePair(ColliderId x, ColliderId y) {
    return x < y ? TouchPair{x, y} : TouchPair{y, x};
}

std::optional<TouchKind> touchKind(bool triggerX, BodyKind kindX, bool triggerY, BodyKind kindY) {
    if (triggerX || triggerY) {
        // Any other kinds report once a trigger is involved, so a kinematic trigger meets a static
        // solid, while two solids of those kinds report nothing.
        if (kindX == BodyKind::Static && kindY == BodyKind::Static) return std::nullopt;
        return TouchKind::Trigger;
    }
    if (kindX == BodyKind::Dynamic || kindY == BodyKind::Dynamic) return TouchKind::Contact;
    return std::nullopt;
}

TouchEvent makeEvent(TouchKind kind, const EventSide& x, const EventSide& y) {
    // Sides are ordered by owner, not by the pair's id order; the collider id only breaks ties
    // between equal owners.
    const bool xFirst = std::tie(x.colliderOwner, x.collider) < std::tie(y.colliderOwner, y.collider);
    TouchEvent e;
    e.kind = kind;
    e.a = xFirst ? x : y;
    e.b = xFirst ? y : x;
    // A trigger names the collider's own object; a contact names the body's object when there is one.
    const auto other = [kind](const EventSide& s) {
        return kind == TouchKind::Contact && s.hasBody ? s.bodyOwner : s.colliderOwner;
    };
    e.otherForA = other(e.b);
    e.otherForB = other(e.a);
    return e;
}

void sortEvents(std::vector<TouchEvent>& events) {
    const auto key = [](const TouchEvent& e) {
        // Putting triggers before contacts relies on the order of TouchKind's enumerators.
        return std::tie(e.kind, e.a.colliderOwner, e.b.colliderOwner, e.a.collider, e.b.collider);
    };
    std::sort(events.begin(), events.end(),
              [&](const TouchEvent& l, const TouchEvent& r) { return key(l) < key(r); });
}

// Asked before update, this answers for the previous step. A pair held only as near gives false.
bool TouchTracker::touched(const TouchPair& pair) const {
    const auto it = std::lower_bound(held_.begin(), held_.end(), pair, [](const Held& h, const TouchPair& p) { return h.pair < p; });
    return it != held_.end() && it->pair == pair && it->touching;
}

const std::vector<TouchPair>& TouchTracker::update(std::vector<TouchPair>& touching,
                                                   const std::function<bool(const TouchPair&)>& apart) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    began_.clear();
    next_.clear();
    // Both lists are sorted by pair: one merge pass finds the new touches, the ones still held,
    // and the ones near but not touching.
    auto held = held_.begin();
    const auto keepNear = [&](const Held& h) {
        if (!apart(h.pair)) next_.push_back({h.pair, false});
    };
    // With A and C held and B and C touching, A goes to keepNear, B begins and C carries on. A
    // near pair that touches again also matches here, so it begins nothing.
    for (const TouchPair& pair : touching) {
        for (; held != held_.end() && held->pair < pair; ++held) keepNear(*held);
        if (held != held_.end() && held->pair == pair) ++held;
        else began_.push_back(pair);
        next_.push_back({pair, true});
    }
    for (; held != held_.end(); ++held) keepNear(*held);
    // Entries were added in pair order, so the list stays sorted for the next merge and for the
    // search in touched.
    held_.swap(next_);
    // The reference points to a member that the next update overwrites.
    return began_;
}

}  // namespace platform
