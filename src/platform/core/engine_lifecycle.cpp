// Activation, enabling, destruction and scene loading: the rules that decide which hooks run when.

#include <algorithm>
#include <cassert>

#include "class_registry.h"
#include "engine.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// Active flags and hooks

void Engine::onActiveChanged(GameObject& object, bool nowActive) {
    // Flags first (hooks already see the new values), then hooks: pre-order on, post-order off.
    setHierarchyFlags(object, !object.parent_ || object.parent_->activeInHierarchy_);
    // While a scene or template copy is being built, only the flags change. Once building_ is back
    // at 0, buildScene or instantiate runs the hooks through activateHooks.
    if (building_ > 0) return;
    if (nowActive) activateHooks(object);
    else deactivateHooks(object);
}

// Recomputes the whole subtree from the top. With a root on, its child off and a grandchild on,
// the results are true, false, false: a descendant's own activeSelf_ cannot outweigh an inactive
// ancestor.
void Engine::setHierarchyFlags(GameObject& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (auto& c : o.children_) setHierarchyFlags(*c, o.activeInHierarchy_);
}

// Takes components in order, creation before enabling, and then the children. Any hook may destroy
// or switch off the object, so the flags are read again after each one. The created_ and live_
// tests let this run again over a subtree that is partly active already.
void Engine::activateHooks(GameObject& o) {
    if (!o.activeInHierarchy_ || o.destroyMarked_) return;
    // Indexes, not iterators: hooks may add components and children as we go.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) {
            c->onActiveInHierarchyChanged(true);
            continue;
        }
        if (!b->created_) {
            // Set before the hook runs, so that an onCreate which switches its object off and on
            // again does not enter itself a second time through the nested activateHooks.
            b->created_ = true;
            b->onCreate();
            // Destroyed or switched off by its own creation hook: nothing more for this object.
            if (o.destroyMarked_ || !o.activeInHierarchy_) return;
        }
        // The hook may already have made the behaviour live by toggling it, since onEnabledChanged
        // acts as soon as created_ is set; live_ prevents a second onEnable.
        if (b->enabled_ && !b->live_) makeLive(*b);
        if (o.destroyMarked_ || !o.activeInHierarchy_) return;
    }
    // Hooks may move children out (a car leaving its parent); visit the children as they were.
    std::vector<Handle<GameObject>> children;
    children.reserve(o.children_.size());
    for (auto& c : o.children_) children.emplace_back(c.get());
    // A handle reads as null once its child is freed, and the parent_ test leaves out a child that
    // was moved elsewhere.
    for (auto& h : children)
        if (GameObject* c = h.get(); c && c->parent_ == &o) activateHooks(*c);
}

void Engine::deactivateHooks(GameObject& o) {
    // The children go first, so a parent's onDisable runs after those of its descendants, the
    // reverse of activateHooks.
    for (size_t i = 0; i < o.children_.size(); ++i) deactivateHooks(*o.children_[i]);
    if (o.activeInHierarchy_ && !o.destroyMarked_) return;  // switched back on meanwhile
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->live_) {
                // Leaving the hierarchy ends the behaviour's sequences for good, before onDisable.
                b->stopAllSequences();
                makeNotLive(*b);
            }
        } else {
            c->onActiveInHierarchyChanged(false);
        }
    }
}

// All the bookkeeping comes before onEnable. If that hook disables the behaviour, onEnabledChanged
// finds live_ set and makeNotLive can undo a complete state.
void Engine::makeLive(Behaviour& b) {
    b.live_ = true;
    // Each enabling takes a new number, so an entry left in tickOrder_ from an earlier enabling no
    // longer matches the behaviour's enableSeq_.
    b.enableSeq_ = ++lastEnableSeq_;
    // Comparing with the last entry is enough, because the new one goes to the end. After
    // priorities 0 and 10, adding 10 keeps the order sorted, while adding 5 clears the flag.
    if (!tickOrder_.empty() && tickOrder_.back().behaviour->priority_ > b.priority_) tickOrderSorted_ = false;
    tickOrder_.push_back({&b, b.enableSeq_});
    // The flag keeps a behaviour that is switched off and on before its start from being queued
    // twice, and started_ keeps it out of the queue after its start.
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStart_.push_back(&b);
    }
    b.onEnable();
}

// The entry stays in tickOrder_ and the list is only flagged as stale, so switching a behaviour
// off never shifts the entries. live_ is cleared before onDisable so that a nested change cannot
// run the hook again.
void Engine::makeNotLive(Behaviour& b) {
    b.live_ = false;
    tickOrderStale_ = true;
    b.onDisable();
}

void Engine::onEnabledChanged(Behaviour& b) {
    GameObject& o = b.gameObject();
    // A change ignored here is not lost: activateHooks reads enabled_ when the object becomes
    // active. Unlike leaving the hierarchy, disabling a behaviour does not stop its sequences
    // here.
    if (building_ > 0 || !b.created_ || o.destroyMarked_ || !o.activeInHierarchy_) return;
    if (b.enabled_ && !b.live_) makeLive(b);
    else if (!b.enabled_ && b.live_) makeNotLive(b);
}

// GameObject::attach calls this once the component is in its object's list. The priority has to be
// set before makeLive, which uses it to judge the tick order.
void Engine::onComponentAttached(GameObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (b) {
        // The class's registration gives its tick priority; without one it would tick at 0 unseen.
        if (const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(*b))))
            b->priority_ = info->priority;
        else
            buildError("behaviour class " + ClassRegistry::typeName(typeid(*b)) + " on \"" + object.name() +
                       "\" is not registered");
    }
    // In these cases the hooks wait for a later activateHooks, or never run if the object is
    // marked for destruction.
    if (building_ > 0 || !object.activeInHierarchy_ || object.destroyMarked_) return;
    if (!b) {
        component.onActiveInHierarchyChanged(true);
        return;
    }
    b->created_ = true;
    b->onCreate();
    if (b->enabled_ && !b->live_ && object.activeInHierarchy_ && !object.destroyMarked_) makeLive(*b);
}

// ---------------------------------------------------------------------------------------------
// Objects

std::vector<std::unique_ptr<GameObject>>& Engine::ownerList(GameObject& root) {
    // Meaningful for roots only. The persistent_ flag picks the list, so the flag and the list
    // that holds the object must change together.
    return root.persistent_ ? persistentRoots_ : sceneRoots_;
}

GameObject& Engine::createObject(std::string name) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name), nextObjectId());
    GameObject& ref = *obj;
    ref.activeInHierarchy_ = true;
    // The new root joins the scene's list even when a persistent object asks for it, so it goes at
    // the next load unless keepAcrossLoads moves it.
    sceneRoots_.push_back(std::move(obj));
    return ref;
}

GameObject& Engine::instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation) {
    // Holds back the hooks until the copy is complete. It is a counter because calls nest: inside
    // a scene build it goes 1, 2, 1 and the hooks keep waiting, while outside it goes 0, 1, 0 and
    // they run below.
    ++building_;
    GameObject& root = createObject(tmpl.valid() ? tmpl.name() : "Object");
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    if (tmpl.valid()) tmpl.build(root);
    --building_;
    // Inside a scene build the copy's hooks run with the rest of the scene.
    if (building_ == 0) activateHooks(root);
    return root;
}

void Engine::keepAcrossLoads(GameObject& root) {
    assert(!root.parent_ && "only a root object can be kept across loads");
    if (root.parent_ || root.persistent_) return;
    for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it) {
        if (it->get() != &root) continue;
        persistentRoots_.push_back(std::move(*it));
        sceneRoots_.erase(it);
        break;
    }
    // Descendants are marked too, because a child later moved to the top level is filed by
    // ownerList according to its own flag.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.persistent_ = true;
        for (auto& c : o.children_) mark(*c);
    };
    mark(root);
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // The loops use indexes and read the size again on each pass, so `fn` may append objects.
    // Inactive objects and those marked for destruction are visited as well.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
    };
    for (size_t i = 0; i < persistentRoots_.size(); ++i) visit(*persistentRoots_[i]);
    for (size_t i = 0; i < sceneRoots_.size(); ++i) visit(*sceneRoots_[i]);
}

void Engine::forEachActiveObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy_ || o.destroyMarked_) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
    };
    for (size_t i = 0; i < persistentRoots_.size(); ++i) visit(*persistentRoots_[i]);
    for (size_t i = 0; i < sceneRoots_.size(); ++i) visit(*sceneRoots_[i]);
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : persistentRoots_) out.push_back(r.get());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    return out;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        // The walk cannot be stopped early, so the test on `found` keeps the first match while
        // later objects pass by.
        if (!found && o.tag_ == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachActiveObject([&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
    });
    return out;
}

// Matches the first part against the roots and each later part against the children of the last
// match. For "Root/Child", the slash at 4 gives "Root", start becomes 5, and the rest, "Child",
// ends the loop.
GameObject* Engine::findPath(const std::string& path) const {
    size_t start = 0;
    GameObject* at = nullptr;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        if (!at) {
            for (GameObject* r : roots())
                if (r->name_ == part && !r->destroyMarked_) {
                    next = r;
                    break;
                }
        } else {
            next = at->findChild(part);
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::destroy(GameObject& object) {
    // An object marked earlier, directly or through an ancestor, has already had its disable hooks
    // and is not queued again.
    if (object.destroyMarked_) return;
    markDestroyed(object);
    // The memory stays valid until completePendingDestroys, so a behaviour can destroy its own
    // object and still finish the running call.
    pendingDestroy_.emplace_back(&object);
}

void Engine::markDestroyed(GameObject& o) {
    // Children first, as with deactivation; everything of the subtree stops now.
    for (size_t i = 0; i < o.children_.size(); ++i) markDestroyed(*o.children_[i]);
    // Marked before the object's own hooks run, so an onDisable that toggles `enabled_` or adds a
    // component cannot bring anything back to life.
    o.destroyMarked_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            // Sequences and scheduled calls are ended even for a behaviour that is not live, since
            // disabling alone leaves its sequences running.
            b->stopAllSequences();
            b->cancelAllScheduled();
            if (b->live_) makeNotLive(*b);
        } else if (o.activeInHierarchy_) {
            c->onActiveInHierarchyChanged(false);
        }
    }
}

// Runs parents before children, the reverse of markDestroyed, and frees nothing. A behaviour whose
// onCreate never ran gets no onDestroy, but onComponentDestroyed reaches every component.
void Engine::completeDestroy(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->created_) b->onDestroy();
        }
        c->onComponentDestroyed();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) completeDestroy(*o.children_[i]);
}

void Engine::completePendingDestroys() {
    if (pendingDestroy_.empty()) return;
    // The list is taken out first, so objects destroyed by the hooks below collect in a fresh
    // pendingDestroy_ and wait for the next completion point.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& h : pending) {
        GameObject* o = h.get();
        if (!o) continue;  // already gone with its scene or an ancestor
        completeDestroy(*o);
    }
    // Drop every reference to the dying objects before their memory goes.
    compactTickOrder();
    // Tests the mark rather than looking in `pending`, because descendants of a queued object are
    // marked without being queued themselves.
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->gameObject().destroyMarked_; });
    // Freeing is a second pass, so every destroy hook above could still reach the other dying
    // objects. Handles are looked up again because freeing one object may have taken a later one
    // with it.
    for (auto& h : pending) {
        GameObject* o = h.get();
        if (!o) continue;
        std::unique_ptr<GameObject> owned;
        if (o->parent_) {
            owned = o->parent_->detachChild(*o);
        } else {
            auto& list = ownerList(*o);
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == o) {
                    owned = std::move(*it);
                    list.erase(it);
                    break;
                }
        }
        // `owned` frees the subtree here; every handle to it now reads as absent.
    }
}

void Engine::unloadObjects(std::vector<std::unique_ptr<GameObject>>& roots) {
    // Disable hooks for the whole set first (post-order), then destroy hooks.
    for (size_t i = 0; i < roots.size(); ++i)
        if (!roots[i]->destroyMarked_) markDestroyed(*roots[i]);
    for (size_t i = 0; i < roots.size(); ++i) completeDestroy(*roots[i]);
    compactTickOrder();
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->gameObject().destroyMarked_; });
    // Moving the objects out first means the caller's list is already empty while their
    // destructors run.
    auto dying = std::move(roots);
    roots.clear();
    dying.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log_.error("cannot load the unknown scene \"" + name + "\"");
        return;
    }
    // Only the name is stored, because the swap frees the scene's objects, possibly including the
    // one whose code is asking.
    requestedScene_ = name;
}

void Engine::swapSceneIfRequested() {
    if (requestedScene_.empty()) return;
    std::string name = std::move(requestedScene_);
    // Cleared before the unload, so a loadScene call made by a hook during the swap is kept for
    // the next one. Persistent roots are in another list and are left alone.
    requestedScene_.clear();
    unloadObjects(sceneRoots_);
    buildScene(name);
}

void Engine::startFirstScene(const std::string& name) {
    if (!hasScene(name)) {
        log_.error("cannot start the unknown scene \"" + name + "\"");
        return;
    }
    // Nothing is unloaded first, unlike in swapSceneIfRequested, so this expects an engine with no
    // scene objects yet.
    buildScene(name);
}

void Engine::buildError(std::string_view text) {
    ++buildErrors_;
    log_.error("scene \"" + sceneName_ + "\": " + std::string(text));
}

void Engine::buildScene(const std::string& name) {
    // The name and count are set before the builder runs, so buildError reports faults under the
    // new scene's name.
    sceneName_ = name;
    buildErrors_ = 0;
    ++building_;
    // at() throws on an unknown name; both paths to this point have checked hasScene, and scenes
    // are never unregistered.
    builders_.at(name)(*this);
    --building_;
    // Every object of the scene exists before the first creation hook runs. Hooks may move roots
    // (keep one across loads) or add new ones, so go through the roots as they were built.
    std::vector<Handle<GameObject>> built;
    for (auto& r : sceneRoots_) built.emplace_back(r.get());
    for (auto& h : built)
        if (GameObject* r = h.get()) activateHooks(*r);
}

// ---------------------------------------------------------------------------------------------
// Sequences and scheduled calls

SequenceRef Engine::startSequence(Behaviour& owner, Routine routine) {
    // release() hands over the coroutine frame, so from here on each path must destroy it or store
    // it in a Sequence.
    Routine::CoHandle h = routine.release();
    if (!h) return {};
    GameObject& o = owner.gameObject();
    if (!o.activeInHierarchy_ || o.destroyMarked_) {
        log_.error("cannot start a sequence on \"" + o.name_ + "\": the object is inactive");
        h.destroy();
        return {};
    }
    auto seq = std::make_shared<Sequence>();
    seq->id_ = ++lastSequenceId_;
    seq->owner_ = &owner;
    seq->handle_ = h;
    h.promise().sequence = seq.get();
    // The sequence must be listed before its first segment runs, because suspend looks it up there
    // to register a wait. That segment runs before this returns, so the returned reference may be
    // to a finished sequence.
    owner.sequences_.push_back(seq);
    runSegment(seq);
    return SequenceRef(seq);
}

void Engine::runSegment(const std::shared_ptr<Sequence>& seq) {
    if (seq->state_ != SequenceState::Running || !seq->handle_) return;
    // Tells cancelSequence that the coroutine is executing, as destroying its frame then would be
    // undefined behaviour.
    seq->running_ = true;
    seq->handle_.resume();
    seq->running_ = false;
    bool finished = seq->handle_.done();
    if (!finished && !seq->cancelRequested_) return;  // suspended on a wait
    seq->handle_.destroy();
    seq->handle_ = {};
    seq->state_ = seq->cancelRequested_ ? SequenceState::Cancelled : SequenceState::Finished;
    // Drops the owner's reference, so the caller must hold its own shared_ptr, as startSequence
    // does.
    std::erase(seq->owner_->sequences_, seq);
}

void Engine::cancelSequence(Sequence& seq) {
    if (seq.state_ != SequenceState::Running) return;
    if (seq.running_) {
        // Cancelled from inside itself: it is freed when it next suspends or ends.
        seq.cancelRequested_ = true;
        return;
    }
    // A suspended coroutine can be freed at once. If something resumes the sequence later through
    // runSegment, the state test there returns before touching the empty handle.
    seq.state_ = SequenceState::Cancelled;
    if (seq.handle_) seq.handle_.destroy();
    seq.handle_ = {};
    auto& list = seq.owner_->sequences_;
    // Kept last, since the list may hold the final reference to `seq`.
    std::erase_if(list, [&](const auto& s) { return s.get() == &seq; });
}

void Engine::suspend(Sequence& seq, Wait wait) {
    if (seq.cancelRequested_) return;  // the resumer frees it
    // The coroutine side knows only the plain Sequence, so the owner's list supplies the
    // shared_ptr that addWait takes.
    for (auto& s : seq.owner_->sequences_)
        if (s.get() == &seq) {
            scheduler_.addWait(s, std::move(wait));
            return;
        }
}

void Engine::addScheduled(Behaviour& owner, std::shared_ptr<ScheduledCall> call, double delay) {
    // markDestroyed has already cancelled the owner's calls, so one added after it would escape
    // that cancelling.
    if (owner.gameObject().destroyMarked_) return;
    owner.addScheduled(call);
    scheduler_.addCall(std::move(call), delay);
}

namespace detail {
// Reaches the engine through the sequence's owner rather than Engine::current(), so a sequence
// waits in the engine it belongs to.
void suspendSequence(Sequence& sequence, Wait wait) { sequence.owner()->engine().suspend(sequence, std::move(wait)); }
}  // namespace detail

}  // namespace platform
