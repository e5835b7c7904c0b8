#pragma once
// Scene objects: a name, a tag, an own active flag, ordered children, a transform and
// components. Objects are created through the Engine (or as children of another object) and are
// owned by their parent or by their scene; game code keeps Handle<GameObject>.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "component.h"
#include "transform.h"

namespace platform {

class Behaviour;
class Engine;

class GameObject : public Tracked {
public:
    GameObject(Engine& engine, std::string name, uint64_t id);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    /// Unique within an engine run, increasing in creation order.
    uint64_t id() const { return id_; }
    Engine& engine() const { return engine_; }

    /// The own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's own flag are on.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Writes the own flag, updates the subtree's hierarchy flags, then runs enable or disable
    /// hooks (pre-order on activation, post-order on deactivation). Same value: no effect.
    void setActive(bool active);
    /// Marked for destruction (it still exists until the destruction completes).
    bool destroyMarked() const { return destroyMarked_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    /// Child `index` in child order; nullptr when out of range.
    GameObject* child(size_t index) const;
    /// First direct child with that name, or nullptr.
    GameObject* findChild(const std::string& name) const;
    /// Creates a new last child (hooks follow the usual activation rules).
    GameObject& createChild(std::string name);
    /// Moves this object under `newParent` (nullptr: a root of its scene), keeping its world pose.
    void setParent(GameObject* newParent);

    /// Adds a component constructed from `args`; behaviours get their hooks at once when the
    /// object is active (unless a build is in progress, which runs them when it ends).
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// First component of type T (or derived), or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// First component of type T on this object or its descendants (pre-order), or nullptr.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t index) const { return components_[index].get(); }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> detachChild(GameObject& child);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyMarked_ = false;
    bool persistent_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
