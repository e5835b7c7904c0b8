#pragma once
// Each behaviour class names its public operations and fields here, by the names it declares.
// Scene data wires UI controls to operations through it, and the driver reads fields and calls
// operations through it. Definitions are process-wide, like the classes themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "behaviour.h"
#include "game_object.h"

namespace platform {

/// A scene-object or component reference as a field exposes it (both null when absent).
struct ObjectRef {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

/// A field's current value: bools, integers (enums too), numbers, texts or references.
using FieldValue = std::variant<std::monostate, bool, int64_t, double, std::string, ObjectRef>;

/// An operation's argument: none, an int or a text.
using OpArg = std::variant<std::monostate, int, std::string>;
enum class ArgKind { None, Int, Text };

struct FieldInfo {
    std::string name;
    bool classWide = false;
    std::function<FieldValue(Behaviour*)> get;  // receives nullptr for class-wide fields
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type{typeid(void)};
    int priority = 0;  // lower ticks and starts earlier
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::function<Behaviour*()> classWide;  // the class-wide instance reference, if any
    std::vector<std::function<void()>> resets;  // restore class-wide state for a fresh app start

    const FieldInfo* field(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
};

namespace detail {
template <class M>
FieldValue toFieldValue(const M& v) {
    if constexpr (std::is_same_v<M, bool>) return v;
    else if constexpr (std::is_enum_v<M>) return static_cast<int64_t>(v);
    else if constexpr (std::is_integral_v<M>) return static_cast<int64_t>(v);
    else if constexpr (std::is_floating_point_v<M>) return static_cast<double>(v);
    else if constexpr (std::is_same_v<M, std::string>) return v;
    else if constexpr (std::is_same_v<M, Handle<GameObject>>) return ObjectRef{v.get(), nullptr};
    else {
        // Handle<SomeComponent>
        auto* c = v.get();
        return c ? ObjectRef{&c->gameObject(), c} : ObjectRef{};
    }
}
}  // namespace detail

template <class T>
class ClassDef {
public:
    explicit ClassDef(ClassInfo& info) : info_(info) {}

    ClassDef& priority(int p) {
        info_.priority = p;
        return *this;
    }
    template <class M>
    ClassDef& field(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name), false, [member](Behaviour* b) {
                                    return detail::toFieldValue(static_cast<T*>(b)->*member);
                                }});
        return *this;
    }
    /// A class-wide field; its value at definition time is restored on a fresh app start.
    template <class M>
    ClassDef& staticField(std::string name, M* ptr) {
        info_.fields.push_back({std::move(name), true, [ptr](Behaviour*) { return detail::toFieldValue(*ptr); }});
        info_.resets.push_back([ptr, initial = *ptr] { *ptr = initial; });
        return *this;
    }
    /// The class-wide reference that the driver resolves CLASS to.
    ClassDef& instance(Handle<T>* ref) {
        info_.classWide = [ref]() -> Behaviour* { return ref->get(); };
        info_.resets.push_back([ref] { ref->reset(); });
        return *this;
    }
    /// Other class-wide state to clear on a fresh app start.
    ClassDef& onReset(std::function<void()> fn) {
        info_.resets.push_back(std::move(fn));
        return *this;
    }
    ClassDef& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); }});
        return *this;
    }
    ClassDef& op(std::string name, void (T::*fn)(int)) {
        info_.ops.push_back({std::move(name), ArgKind::Int, [fn](Behaviour& b, const OpArg& a) {
                                 (static_cast<T&>(b).*fn)(std::get<int>(a));
                             }});
        return *this;
    }
    ClassDef& op(std::string name, void (T::*fn)(std::string)) {
        info_.ops.push_back({std::move(name), ArgKind::Text, [fn](Behaviour& b, const OpArg& a) {
                                 (static_cast<T&>(b).*fn)(std::get<std::string>(a));
                             }});
        return *this;
    }
    /// An operation that is not a plain member function (one that starts a sequence, say).
    ClassDef& op(std::string name, std::function<void(T&)> fn) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Behaviour& b, const OpArg&) { fn(static_cast<T&>(b)); }});
        return *this;
    }
    ClassDef& op(std::string name, void (T::*fn)(const std::string&)) {
        info_.ops.push_back({std::move(name), ArgKind::Text, [fn](Behaviour& b, const OpArg& a) {
                                 (static_cast<T&>(b).*fn)(std::get<std::string>(a));
                             }});
        return *this;
    }

private:
    ClassInfo& info_;
};

/// A wired call: scene data binds a UI control to an operation of a behaviour by name, with a
/// fixed argument. Calling it does nothing (and logs an error) when the target is gone or the
/// operation does not exist.
struct OpCall {
    Handle<Behaviour> target;
    std::string op;
    OpArg arg;
    void operator()() const;
};

class ClassRegistry {
public:
    static ClassRegistry& global();

    /// Defines class T under `name` once; later calls with the same type do nothing.
    template <class T>
    void define(const std::string& name, const std::function<void(ClassDef<T>&)>& describe) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        if (find(std::type_index(typeid(T)))) return;
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        ClassDef<T> def(*info);
        describe(def);
        add(std::move(info));
    }

    const ClassInfo* find(std::type_index type) const;
    const ClassInfo* find(const std::string& name) const;
    /// Every defined class, in definition order.
    const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes_; }
    /// Restores every class's class-wide state (a fresh app start).
    void resetClassState() const;
    /// Class-wide state that belongs to no behaviour class (a setting of the whole run), restored
    /// with the rest.
    void onReset(std::function<void()> fn) { resets_.push_back(std::move(fn)); }

    /// Calls `op` on `target` with `arg`, converting a text argument to an int where the operation
    /// takes one. Returns an error text, or "" on success.
    static std::string invoke(Behaviour& target, const OpInfo& op, const OpArg& arg);

private:
    void add(std::unique_ptr<ClassInfo> info);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::function<void()>> resets_;
};

}  // namespace platform
