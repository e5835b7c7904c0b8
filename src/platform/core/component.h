#pragma once
// A component is a piece of an object: behaviours (game code) and the engine's own parts
// (renderers, colliders, UI elements). Components never outlive their object.

#include <optional>
#include <string>

#include "handle.h"

namespace platform {

class GameObject;
class Transform;
class Engine;

class Component : public Tracked {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    /// The text this component shows, for components that show one (UI texts); used by the
    /// driver's text expectations.
    virtual std::optional<std::string> shownText() const { return std::nullopt; }

protected:
    /// Engine parts react to their object entering or leaving the active hierarchy (colliders
    /// leave the physics world, renderers stop drawing). Behaviours use their own hooks instead.
    virtual void onActiveInHierarchyChanged(bool /*active*/) {}
    /// Called once when the object's destruction completes, before the memory goes.
    virtual void onComponentDestroyed() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
};

}  // namespace platform
