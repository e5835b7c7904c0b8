/*
 * Finds class descriptions and turns an operation name with an argument into a call on a
 * behaviour. A wired control runs OpCall, which looks up the target's run-time class and passes
 * the operation to invoke, where the argument is matched to the kind the operation takes. OpRef
 * instead starts from a member function and checks that the target has it. Refusals travel back as
 * texts, and an empty text means success.
 */
#include "class_registry.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>

#include "engine.h"

namespace platform {

const FieldInfo* ClassInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

// Matches the exact type: a class derived from a registered one is not found unless it is defined
// itself.
const ClassInfo* ClassRegistry::find(std::type_index type) const {
    for (auto& c : classes_)
        if (c->type == type) return c.get();
    return nullptr;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    for (auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

std::string ClassRegistry::typeName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangler allocates its result with malloc, so it is freed here; on failure it is null,
    // which free accepts.
    std::free(readable);
    return name;
}

void ClassRegistry::add(std::unique_ptr<ClassInfo> info) { classes_.push_back(std::move(info)); }

void ClassRegistry::resetClassState() const {
    for (auto& c : classes_)
        for (auto& r : c->resets) r();
    for (auto& r : resets_) r();
}

std::string ClassRegistry::invoke(Behaviour& target, const OpInfo& op, const OpArg& arg) {
    switch (op.arg) {
        case ArgKind::None:
            if (!std::holds_alternative<std::monostate>(arg)) return op.name + " takes no argument";
            op.call(target, arg);
            return "";
        case ArgKind::Text:
            if (auto* i = std::get_if<int>(&arg)) {
                op.call(target, OpArg(std::to_string(*i)));
                return "";
            }
            if (!std::holds_alternative<std::string>(arg)) return op.name + " needs a text argument";
            op.call(target, arg);
            return "";
        case ArgKind::Int:
            if (auto* s = std::get_if<std::string>(&arg)) {
                int v = 0;
                auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
                // The whole text must be a number in int range: "12" passes, while "12x" stops
                // before its end, and "", "+5" and " 5" do not parse.
                if (ec != std::errc() || p != s->data() + s->size()) return op.name + " needs an int argument";
                op.call(target, OpArg(v));
                return "";
            }
            if (!std::holds_alternative<int>(arg)) return op.name + " needs an int argument";
            op.call(target, arg);
            return "";
    }
    return "unknown argument kind";
}

void OpCall::operator()() const {
    Behaviour* b = target.get();
    if (!b) return;  // its object is gone: the control has nothing left to call
    const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(*b)));
    const OpInfo* o = info ? info->op(op) : nullptr;
    std::string err = o ? ClassRegistry::invoke(*b, *o, arg) : "no operation named " + op;
    // A text here means the operation never ran, so it cannot have destroyed `b`, which is still
    // good to log with.
    if (!err.empty()) b->engine().log().error("cannot call " + b->className() + "." + op + ": " + err);
}

}  // namespace platform

namespace platform {

const OpInfo* OpRef::resolve(Behaviour& target, std::string& error) const {
    const std::string where = std::string(where_.file_name()) + ":" + std::to_string(where_.line());
    const ClassInfo* info = ClassRegistry::global().find(type_);
    const OpInfo* op = info ? find_(*info) : nullptr;
    if (!fits_(target))
        error = "the member named at " + where + " is not one of " + target.className();
    else if (!info)
        error = "class " + ClassRegistry::typeName(type_) + " (named at " + where + ") is not registered";
    else if (!op)
        error = "the member of " + info->name + " named at " + where + " is not a registered operation";
    // `error` must come in empty: text left from an earlier call makes this return nullptr even
    // when the operation was found.
    return error.empty() ? op : nullptr;
}

}  // namespace platform
