/*
 * Keeps physics bodies and scene objects in step. Changed objects are queued, and a flush drops
 * and rebuilds the body of each one still active. A fixed step flushes, pushes moved transforms
 * into the world, steps it, writes the results back and turns touches into events for the objects
 * involved. Bodies sit in a dense list indexed by owner id, so adding or dropping one must keep
 * the list, the index and the cached positions of moving bodies in agreement.
 */
#include "physics_module.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/core/game_object.h"

namespace platform {

namespace {
Pose worldPose(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

// Exact comparison is intended: it asks whether a pose was changed at all, not whether it is
// close.
bool samePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// Multiplies local scales component by component up to the root: 2 under a parent of 3 gives 6.
glm::vec3 worldScale(const GameObject& o) {
    glm::vec3 s{1.0f};
    for (const GameObject* p = &o; p; p = p->parent()) s *= p->transform().localScale();
    return s;
}
}  // namespace

PhysicsModule::~PhysicsModule() = default;

// The nearest Rigidbody upwards owns the collider, counting the object itself; with none, the
// object is its own static body. This must agree with how build() gathers shapes.
GameObject& PhysicsModule::bodyOwnerOf(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<Rigidbody>()) return *o;
    return object;
}

std::optional<BodyId> PhysicsModule::bodyOf(const GameObject& owner) const {
    auto it = bodyIndex_.find(owner.id());
    if (it == bodyIndex_.end()) return std::nullopt;
    return bodies_[it->second].body;
}

void PhysicsModule::rebuild(GameObject& bodyOwner) { dirty_.emplace_back(&bodyOwner); }

void PhysicsModule::drop(GameObject& bodyOwner) {
    auto it = bodyIndex_.find(bodyOwner.id());
    if (it == bodyIndex_.end()) return;
    size_t index = it->second;
    Entry& e = bodies_[index];
    // Must run before removeBody, while the world still has the body its holder is about to let go
    // of.
    if (Rigidbody* rb = e.rigidbody; rb && rb->beforeBodyRemoved) rb->beforeBodyRemoved();
    world_.removeBody(e.body);
    // Colliders can outlive the body, and a kept id would address a body that has been removed.
    for (auto& c : e.colliders)
        if (Collider* col = c.get()) col->id_.reset();
    bodyIndex_.erase(it);
    // Keep the list dense: the last entry takes the freed place.
    if (index + 1 != bodies_.size()) {
        // With three bodies, dropping position 0 moves entry 2 there and points its owner's index
        // at 0. The positions in `moving_` are then wrong, hence the stale flag below.
        bodies_[index] = std::move(bodies_.back());
        bodyIndex_[bodies_[index].ownerId] = index;
    }
    bodies_.pop_back();
    movingStale_ = true;
}

void PhysicsModule::flush() {
    if (dirty_.empty()) return;
    // Taking the list first lets a callback run by drop() queue more rebuilds without disturbing
    // this loop; they wait for the next flush.
    auto pending = std::move(dirty_);
    dirty_.clear();
    std::set<ObjectId> done;
    for (auto& h : pending) {
        GameObject* o = h.get();
        // An object queued several times, for instance once by each of its colliders, is built
        // once.
        if (!o || o->destroyMarked() || !o->activeInHierarchy() || !done.insert(o->id()).second) continue;
        drop(*o);
        build(*o);
    }
    std::erase_if(objects_, [](const auto& kv) { return !kv.second; });
}

// Expects no entry for `owner`, which is why flush() drops first: a new entry is appended and the
// index overwritten.
void PhysicsModule::build(GameObject& owner) {
    auto* rb = owner.getComponent<Rigidbody>();
    BodyDesc desc;
    desc.owner = owner.id();
    desc.pose = worldPose(owner);
    if (rb) {
        desc.mass = rb->mass;
        desc.kinematic = rb->kinematic_;
        desc.allowSleep = rb->canSleep;
    }
    Entry entry;
    entry.ownerId = owner.id();
    entry.owner = &owner;
    entry.rigidbody = rb;
    const glm::quat toLocal = glm::inverse(desc.pose.rotation);
    auto addShapes = [&](GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<Collider*>(o.component(i));
            if (!c) continue;
            ColliderDesc cd = c->describe(o.id(), worldScale(o));
            cd.trigger = c->isTrigger;
            cd.layer = c->layer;
            cd.mask = c->mask;
            // Undoes the body's rotation: for a body at x = 10 turned 90 degrees about Y, a child
            // at x = 12 has the local position (0, 0, 2).
            cd.local = {toLocal * (o.transform().position() - desc.pose.position), toLocal * o.transform().rotation()};
            desc.colliders.push_back(cd);
            entry.colliders.emplace_back(c);
            objects_[o.id()] = &o;
        }
    };
    // A moving body takes the shapes of its subtree, up to children with a body of their own.
    std::function<void(GameObject&)> gather = [&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyMarked()) return;
        if (&o != &owner && o.getComponent<Rigidbody>()) return;
        addShapes(o);
        for (size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i));
    };
    if (rb) gather(owner);
    else addShapes(owner);
    // Even a Rigidbody gets no body without a collider, so its force and velocity calls have no
    // effect.
    if (desc.colliders.empty()) return;
    entry.body = world_.addBody(desc);
    if (!entry.body.valid()) return;  // the world logged why
    // The index is the collider's place in the description, which holds because both lists are
    // filled together in addShapes.
    for (size_t i = 0; i < entry.colliders.size(); ++i)
        entry.colliders[i]->id_ = ColliderId{entry.body, static_cast<std::uint32_t>(i)};
    entry.synced = desc.pose;
    if (rb) {
        rb->previous_ = rb->current_ = desc.pose;
        rb->havePoses_ = true;
    }
    objects_[owner.id()] = &owner;
    bodyIndex_[owner.id()] = bodies_.size();
    bodies_.push_back(std::move(entry));
    movingStale_ = true;
}

void PhysicsModule::syncIn() {
    // Objects moved by code or animation since the last step carry their bodies along.
    for (Entry& e : bodies_) {
        GameObject* o = e.owner;
        // Most bodies never move: the transform's version says so without computing the pose.
        uint64_t version = o->transform().worldVersion();
        if (version == e.syncedVersion) continue;
        e.syncedVersion = version;
        Pose now = worldPose(*o);
        // The version can change while position and rotation stay the same, so the poses decide.
        if (samePose(now, e.synced)) continue;
        // A kinematic body is moved over the coming step so that it pushes what is in its way;
        // other bodies are placed directly.
        if (world_.kind(e.body) == BodyKind::Kinematic) {
            world_.movePosition(e.body, now.position);
            world_.moveRotation(e.body, now.rotation);
        } else {
            world_.setPose(e.body, now);
            // Setting both poses keeps renderPose from sweeping the object across the jump.
            if (e.rigidbody) e.rigidbody->previous_ = e.rigidbody->current_ = now;
        }
        e.synced = now;
    }
}

void PhysicsModule::syncOut() {
    // Static bodies are left out, as the world never moves them. Rebuilding the list here costs
    // one pass however many bodies a flush changed.
    if (movingStale_) {
        moving_.clear();
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i].rigidbody) moving_.push_back(i);
        movingStale_ = false;
    }
    for (size_t index : moving_) {
        Entry& e = bodies_[index];
        GameObject* o = e.owner;
        Pose p = world_.pose(e.body);
        // Resting and unmoved kinematic bodies come back where they were: writing the pose again
        // would only walk their parents' matrices.
        if (samePose(p, e.synced) && o->transform().worldVersion() == e.syncedVersion) {
            // Equal poses stop renderPose from replaying the last movement of a body that has come
            // to rest.
            e.rigidbody->previous_ = e.rigidbody->current_ = p;
            continue;
        }
        o->transform().setPosition(p.position);
        o->transform().setRotation(p.rotation);
        // Read back instead of storing `p`: going through a parent's transform can round the pose,
        // and the next syncIn would take the difference for a move made by code.
        e.synced = worldPose(*o);
        e.syncedVersion = o->transform().worldVersion();
        e.rigidbody->previous_ = e.rigidbody->current_;
        e.rigidbody->current_ = p;
    }
}

GameObject* PhysicsModule::object(ObjectId id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

void PhysicsModule::fixedStep(Engine&, double step, std::vector<PhysicsEvent>& events) {
    // Flushing comes first so that new bodies take part in this step and syncIn sees a settled
    // list.
    flush();
    syncIn();
    std::vector<TouchEvent> touches;
    if (timeSteps) {
        auto t0 = std::chrono::steady_clock::now();
        touches = world_.step(float(step));
        stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } else {
        touches = world_.step(float(step));
    }
    syncOut();
    // A touch on a child collider of a moving body yields two events, one for the child and one
    // for the body's object, both naming the same other object. If that other object is gone,
    // neither is sent.
    auto side = [&](const EventSide& s, ObjectId other, bool trigger) {
        GameObject* otherObject = object(other);
        if (!otherObject) return;
        if (GameObject* c = object(s.colliderOwner)) events.push_back({trigger, c, otherObject});
        if (s.hasBody && s.bodyOwner != s.colliderOwner)
            if (GameObject* b = object(s.bodyOwner)) events.push_back({trigger, b, otherObject});
    };
    for (const TouchEvent& t : touches) {
        bool trigger = t.kind == TouchKind::Trigger;
        // The log stops growing at 4096 pairs until it is cleared; events are still sent.
        if (trigger && triggerLog_.size() < 4096) triggerLog_.emplace_back(t.a.colliderOwner, t.b.colliderOwner);
        side(t.a, t.otherForA, trigger);
        side(t.b, t.otherForB, trigger);
    }
}

bool PhysicsModule::triggerEntered(const GameObject& body, const std::string& tag) const {
    // Climbs from the collider's object, so the whole subtree of `body` counts, whereas the tag
    // must be on the collider's object itself.
    auto within = [&](ObjectId id) {
        for (GameObject* o = object(id); o; o = o->parent())
            if (o == &body) return true;
        return false;
    };
    auto tagged = [&](ObjectId id) {
        GameObject* o = object(id);
        return o && o->compareTag(tag);
    };
    for (auto [a, b] : triggerLog_)
        if ((within(a) && tagged(b)) || (within(b) && tagged(a))) return true;
    return false;
}

// Does not flush, so bodies still waiting to be built are not hit.
std::optional<SceneRayHit> PhysicsModule::raycast(glm::vec3 from, glm::vec3 to, LayerMask mask) const {
    auto hit = world_.raycast(from, to, mask);
    if (!hit) return std::nullopt;
    SceneRayHit out{hit->point, hit->normal, hit->distance, object(hit->colliderOwner), object(hit->bodyOwner)};
    // Falls back to the collider's object when the body's owner cannot be found; both stay null if
    // neither is.
    if (!out.body) out.body = out.collider;
    return out;
}

}  // namespace platform
