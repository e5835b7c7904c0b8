/*
 * Maintains the object tree and the ownership within it. An object owns its children and
 * components and points back to its parent, while roots are owned by the engine's lists.
 * Attaching, switching and reparenting first change the tree or the object's own flag, then tell
 * the engine, which updates the flags of the subtree and runs the hooks.
 */
#include "game_object.h"

#include <cassert>

#include "behaviour.h"
#include "engine.h"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(engine), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject& GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(engine_, std::move(name), engine_.nextObjectId());
    GameObject& ref = *child;
    ref.parent_ = this;
    // Copying the parent's state is enough here: a new child has no components, so there are no
    // hooks to run.
    ref.activeInHierarchy_ = activeInHierarchy_;
    ref.persistent_ = persistent_;
    children_.push_back(std::move(child));
    return ref;
}

// Ownership passes to the caller, and the child is freed if the result is dropped. Active and
// persistent flags keep their old values.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            owned->transform_.markWorldStale();
            return owned;
        }
    }
    return nullptr;
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) assert(p != this && "an object cannot be its own ancestor");
    // The world pose is read while the old parent is still attached, then written back under the
    // new one, so the object stays in place.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->detachChild(*this);
    } else {
        auto& list = engine_.ownerList(*this);
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                break;
            }
    }
    assert(self);
    bool wasActive = activeInHierarchy_;
    if (newParent) {
        parent_ = newParent;
        persistent_ = newParent->persistent_;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        engine_.ownerList(*this).push_back(std::move(self));
    }
    transform_.markWorldStale();
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Moving between two active parents changes nothing here, so no hooks run.
    if (nowActive != wasActive) engine_.onActiveChanged(*this, nowActive);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool nowActive = active && (!parent_ || parent_->activeInHierarchy_);
    // Under an inactive parent only activeSelf_ changes, and it counts once the parent becomes
    // active.
    if (nowActive != activeInHierarchy_) engine_.onActiveChanged(*this, nowActive);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // Comes last because onCreate may run inside this call and needs object_ and the component
    // list in place.
    engine_.onComponentAttached(*this, ref);
}

}  // namespace platform
