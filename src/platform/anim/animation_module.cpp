#include "animation_module.h"

#include <typeindex>
#include <utility>

#include "platform/core/class_registry.h"

namespace platform {

namespace {

// Whether `animator` may still run: present, enabled, on an active, unmarked object.
bool runnable(const Handle<Animator>& animator) {
    Animator* a = animator.get();
    if (!a || !a->enabled) return false;
    const GameObject& o = a->gameObject();
    return o.activeInHierarchy() && !o.destroyMarked();
}

// Calls operation `event` (no argument) on every behaviour of `animator`'s object whose class
// registers it; none is an error. False once the animator must stop: gone, disabled, off the
// active hierarchy, marked for destruction, or moved to another state since `entry`.
bool deliver(Animator& animator, const std::string& event, uint64_t entry) {
    Handle<Animator> self(animator);
    auto stillPlaying = [&] { return runnable(self) && self->entryCount() == entry; };
    if (!stillPlaying()) return false;

    GameObject& object = animator.gameObject();
    std::vector<std::pair<Handle<Behaviour>, const OpInfo*>> receivers;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.component(i));
        if (!b) continue;
        const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(*b)));
        if (const OpInfo* op = info ? info->op(event) : nullptr) receivers.emplace_back(b, op);
    }
    if (receivers.empty()) {
        animator.engine().log().error("animation event '" + event + "' on '" + object.name() +
                                      "' has no receiver");
        return true;
    }
    for (auto& [receiver, op] : receivers) {
        Behaviour* b = receiver.get();
        if (!b) continue;
        if (std::string err = ClassRegistry::invoke(*b, *op, OpArg{}); !err.empty())
            object.engine().log().error("animation event '" + event + "' on '" + object.name() + "': " + err);
        // Objects outlive this frame's animation phase (destruction completes later), so
        // `object` stays readable even when the call destroyed it.
        if (!stillPlaying()) return false;
    }
    return true;
}

}  // namespace

void AnimationModule::animate(Engine&, double dt) {
    // Animators that left the active hierarchy come back through add() when they return.
    std::erase_if(animators_, [](const Handle<Animator>& a) {
        return !a || !a->gameObject().activeInHierarchy() || a->gameObject().destroyMarked();
    });
    // Events may create, move or destroy objects while we go; animators they bring in are only
    // appended, and wait for the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        const Handle<Animator> handle = animators_[i];  // a copy: add() may grow the list
        // An earlier animator's events may have switched this one off or removed it.
        if (!runnable(handle)) continue;
        std::vector<std::string> events = handle->update(dt);
        const uint64_t entry = handle->entryCount();
        for (const std::string& name : events)
            if (!deliver(*handle, name, entry)) break;
    }
}

}  // namespace platform
