// One fixed step: pending moves, Bullet's step, then the enter events the step produced.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace platform {

namespace {

// A kinematic body keeps its previous pose as the interpolation pose, so Bullet derives the
// sweep velocity that lets it push; other kinds jump.
void applyMoves(WorldState& s, BodyRecord& body) {
    if (!body.targetPosition && !body.targetRotation) return;
    btTransform to = body.rigid->getWorldTransform();
    if (body.targetPosition) to.setOrigin(*body.targetPosition);
    if (body.targetRotation) to.setRotation(*body.targetRotation);
    body.targetPosition.reset();
    body.targetRotation.reset();
    if (body.kind() == BodyKind::Kinematic)
        body.rigid->setWorldTransform(to);
    else
        s.teleport(body, to);
}

void findFollowers(WorldState& s) {
    s.followers.clear();
    for (std::uint32_t slot = 0; slot < s.bodies.size(); ++slot) {
        const BodyRecord& body = s.bodies[slot];
        const bool hasTrigger = std::any_of(body.colliders.begin(), body.colliders.end(),
                                            [](const ColliderRecord& c) { return c.trigger; });
        if (body.alive && body.hasBody() && hasTrigger) s.followers.push_back(slot);
    }
    s.followersStale = false;
}

EventSide sideOf(const WorldState& s, ColliderId id) {
    const BodyRecord& body = s.bodies[id.body.index];
    return {id, body.colliders[id.index].owner, body.owner, body.hasBody()};
}

std::optional<TouchKind> kindOf(const WorldState& s, const TouchPair& pair) {
    const BodyRecord& x = s.bodies[pair.first.body.index];
    const BodyRecord& y = s.bodies[pair.second.body.index];
    return touchKind(x.colliders[pair.first.index].trigger, x.kind(), y.colliders[pair.second.index].trigger,
                     y.kind());
}

// Resting contacts hover around zero distance, a few micrometres either side from step to step,
// so a pair starts touching at zero or below and stops only when it is this far apart (m).
constexpr float kReleaseDistance = 0.01f;

// Every reportable collider pair touching after the step. Bullet keeps a manifold while the
// bounding boxes overlap, so its points further apart do not count.
void collectTouching(WorldState& s) {
    s.touching.clear();
    for (int i = 0; i < s.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        const auto tag0 = tagOf(m->getBody0(), s);
        const auto tag1 = tagOf(m->getBody1(), s);
        if (!tag0 || !tag1) continue;
        // A tag that names its collider answers for every point; only compound shapes need
        // each point's child index.
        const auto one0 = tag0->collider >= 0 ? s.colliderAt(*tag0, 0) : std::nullopt;
        const auto one1 = tag1->collider >= 0 ? s.colliderAt(*tag1, 0) : std::nullopt;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > kReleaseDistance) continue;
            const auto x = tag0->collider >= 0 ? one0 : s.colliderAt(*tag0, point.m_index0);
            const auto y = tag1->collider >= 0 ? one1 : s.colliderAt(*tag1, point.m_index1);
            if (!x || !y) continue;
            const TouchPair pair = makePair(*x, *y);
            if (point.getDistance() > 0.0f && !s.touches.touched(pair)) continue;
            // Points of one manifold mostly share their pair; one entry per run is enough.
            if (!s.touching.empty() && s.touching.back() == pair) continue;
            if (kindOf(s, pair)) s.touching.push_back(pair);
        }
    }
}

// Whether a pair has come clearly apart: its colliders' bounding boxes (as the broadphase keeps
// them) more than the tracker's release gap apart, or one of them out of the world.
bool apart(const WorldState& s, const TouchPair& pair) {
    const auto box = [&s](ColliderId id) -> const btBroadphaseProxy* {
        const BodyRecord& body = s.bodies[id.body.index];
        const ColliderRecord& c = body.colliders[id.index];
        const btCollisionObject* o = c.object ? c.object.get() : body.rigid.get();
        return o ? o->getBroadphaseHandle() : nullptr;
    };
    const btBroadphaseProxy* x = box(pair.first);
    const btBroadphaseProxy* y = box(pair.second);
    if (!x || !y) return true;
    const btVector3 gapA = y->m_aabbMin - x->m_aabbMax, gapB = x->m_aabbMin - y->m_aabbMax;
    const float gap = std::max({gapA.x(), gapA.y(), gapA.z(), gapB.x(), gapB.y(), gapB.z()});
    return gap > TouchTracker::kReleaseGap;
}

}  // namespace

std::vector<TouchEvent> PhysicsWorld::step(float dt) {
    WorldState& s = *state_;
    if (!std::isfinite(dt) || dt <= 0.0f) {
        s.log.error("physics step: dt must be finite and > 0, got " + std::to_string(dt));
        return {};
    }

    // Moves asked for since the last step, then triggers to where this step's collision test
    // will see their bodies.
    for (std::uint32_t slot : s.moved) applyMoves(s, s.bodies[slot]);
    s.moved.clear();
    if (s.followersStale) findFollowers(s);
    for (std::uint32_t slot : s.followers) s.placeTriggers(s.bodies[slot]);

    // Bullet's step: collision detection on those poses, then solver and integration.
    s.world.stepSimulation(dt, 0);

    // Pairs touching now that did not touch after the previous step, in replayable order.
    collectTouching(s);
    s.touches.forget([&s](BodyId id) {
        const BodyRecord& b = s.bodies[id.index];
        return !b.alive || !b.linked || b.generation != id.generation;
    });
    std::vector<TouchEvent> events;
    for (const TouchPair& pair : s.touches.update(s.touching, [&s](const TouchPair& p) { return apart(s, p); }))
        events.push_back(makeEvent(*kindOf(s, pair), sideOf(s, pair.first), sideOf(s, pair.second)));
    sortEvents(events);
    return events;
}

}  // namespace platform
