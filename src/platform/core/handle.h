#pragma once
// Weak, expiring references. Every object, component and behaviour owns a lifetime token; a
// Handle keeps only a weak view of it, so it reads as absent the moment its target is gone
// (destroy completed, scene unloaded, engine torn down). Game code keeps Handles, never raw
// pointers, including in class-wide fields.

#include <memory>
#include <type_traits>

namespace platform {

struct Lifetime {};

/// Base of everything a Handle can point at.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    /// The token that Handles watch; empty once expired.
    std::weak_ptr<Lifetime> lifetime() const { return life_; }

protected:
    /// Makes every Handle to this read as absent from now on (the memory may live a while longer).
    void expire() { life_.reset(); }

private:
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

/// A weak reference to a Tracked T; `get()` is nullptr once the target has expired.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = target->lifetime();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    /// The target, or nullptr when it never existed or has expired.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <class U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::weak_ptr<Lifetime> life_;
};

}  // namespace platform
