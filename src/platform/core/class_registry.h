#pragma once
// Each behaviour class names its public operations and fields here, by the names it declares.
// Scene builders wire UI controls to operations through it (by member, checked while the scene is
// built), and the driver and scene data from files read fields and call operations by name.
// Definitions are process-wide, like the classes themselves; each game folder defines its classes
// in one register function that the app calls once at start-up.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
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
    /// Points an object field (Handle<GameObject>) at `object`; empty for every other field.
    std::function<void(Behaviour&, GameObject*)> setObject;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
    std::any member;  // the member function it calls, to find it by member pointer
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
    /// The operation registered for member function `member`, or nullptr.
    template <class M>
    const OpInfo* opOf(M member) const {
        for (auto& o : ops)
            if (auto* m = std::any_cast<M>(&o.member); m && *m == member) return &o;
        return nullptr;
    }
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
    using Class = T;
    explicit ClassDef(ClassInfo& info) : info_(info) {}

    ClassDef& priority(int p) {
        info_.priority = p;
        return *this;
    }
    template <class M>
    ClassDef& field(std::string name, M T::*member) {
        FieldInfo f{std::move(name), false,
                    [member](Behaviour* b) { return detail::toFieldValue(static_cast<T*>(b)->*member); }, {}};
        if constexpr (std::is_same_v<M, Handle<GameObject>>)
            f.setObject = [member](Behaviour& b, GameObject* o) { static_cast<T&>(b).*member = o; };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// A class-wide field; its value at definition time is restored on a fresh app start.
    template <class M>
    ClassDef& staticField(std::string name, M* ptr) {
        info_.fields.push_back({std::move(name), true, [ptr](Behaviour*) { return detail::toFieldValue(*ptr); }, {}});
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
        return add(std::move(name), ArgKind::None, fn, [fn](T& t, const OpArg&) { (t.*fn)(); });
    }
    ClassDef& op(std::string name, void (T::*fn)(int)) {
        return add(std::move(name), ArgKind::Int, fn, [fn](T& t, const OpArg& a) { (t.*fn)(std::get<int>(a)); });
    }
    ClassDef& op(std::string name, void (T::*fn)(std::string)) {
        return add(std::move(name), ArgKind::Text, fn, [fn](T& t, const OpArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    ClassDef& op(std::string name, void (T::*fn)(const std::string&)) {
        return add(std::move(name), ArgKind::Text, fn, [fn](T& t, const OpArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    /// An operation that returns a handle its callers may keep (a task, say): a control or the
    /// driver calls it for its effect and drops the result.
    template <class R>
        requires(!std::is_void_v<R> && !std::is_same_v<R, Routine>)
    ClassDef& op(std::string name, R (T::*fn)()) {
        return add(std::move(name), ArgKind::None, fn, [fn](T& t, const OpArg&) { (void)(t.*fn)(); });
    }
    /// A sequence: calling the operation starts it on the target.
    ClassDef& op(std::string name, Routine (T::*fn)()) {
        return add(std::move(name), ArgKind::None, fn, [fn](T& t, const OpArg&) { t.startSequence((t.*fn)()); });
    }

private:
    template <class M, class F>
    ClassDef& add(std::string name, ArgKind arg, M member, F call) {
        info_.ops.push_back(
            {std::move(name), arg, [call](Behaviour& b, const OpArg& a) { call(static_cast<T&>(b), a); }, member});
        return *this;
    }
    ClassInfo& info_;
};

/// Table entries that name a member once: the registered name is the member's own name.
/// `c` is the ClassDef being described, `member` a member of its class.
#define FIELD(c, member) (c).field(#member, &std::remove_reference_t<decltype(c)>::Class::member)
#define STATIC_FIELD(c, member) (c).staticField(#member, &std::remove_reference_t<decltype(c)>::Class::member)
#define OP(c, member) (c).op(#member, &std::remove_reference_t<decltype(c)>::Class::member)
#define INSTANCE(c, member) (c).instance(&std::remove_reference_t<decltype(c)>::Class::member)

/// A wired call: scene data binds a UI control to an operation of a behaviour by name, with a
/// fixed argument. Calling it does nothing (and logs an error) when the target is gone or the
/// operation does not exist.
struct OpCall {
    Handle<Behaviour> target;
    std::string op;
    OpArg arg;
    void operator()() const;
};

/// An operation named by its member function (`&GameManager::goToNext`), as scene builders wire
/// controls: it resolves to the registered operation of the member's class while the scene is
/// built. `where` is the line that named it, for the error when the member is not registered.
class OpRef {
public:
    template <class T, class F>
    OpRef(F T::*member, std::source_location where = std::source_location::current())
        : type_(typeid(T)), where_(where) {
        static_assert(std::is_base_of_v<Behaviour, T> && std::is_function_v<F>);
        find_ = [member](const ClassInfo& c) { return c.opOf(member); };
        fits_ = [](Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; };
    }
    /// The registered operation for calling on `target`, or nullptr with `error` saying why.
    const OpInfo* resolve(Behaviour& target, std::string& error) const;

private:
    std::type_index type_;
    std::source_location where_;
    std::function<const OpInfo*(const ClassInfo&)> find_;
    std::function<bool(Behaviour&)> fits_;
};

class ClassRegistry {
public:
    static ClassRegistry& global();

    /// Defines class T under `name` once; later calls with the same type do nothing. A class
    /// with nothing to describe still registers (its name and priority 0).
    template <class T>
    void define(const std::string& name, const std::function<void(ClassDef<T>&)>& describe = [](ClassDef<T>&) {}) {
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

    /// The readable C++ name of `type`, for messages about classes that have no registered name.
    static std::string typeName(std::type_index type);

private:
    void add(std::unique_ptr<ClassInfo> info);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::function<void()>> resets_;
};

}  // namespace platform
