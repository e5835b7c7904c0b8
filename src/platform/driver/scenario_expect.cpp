// The driver's expectations and printouts, and the state hash.

#include <cmath>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "platform/physics/physics_components.h"
#include "scenario.h"

namespace platform {

namespace {

// Callers test the operator with this before comparing, because cmp takes whatever it does not
// recognise as >=.
bool isOp(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

// Texts are ordered character by character, not by numeric value, so "10" < "9" holds for them.
template <class T>
bool cmp(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

bool flag(const ScenarioRunner::Args& a, size_t index) {
    // A missing word means true, so `expect exists CLASS` and `expect exists CLASS true` ask the
    // same.
    if (a.size() <= index) return true;
    if (a[index].text == "true") return true;
    if (a[index].text == "false") return false;
    throw ScriptError{"expected true or false, not \"" + a[index].text + "\""};
}

/// Whether `actual` OP `expected` holds; ints, floats (at 32-bit precision), bools and texts.
bool holds(const FieldValue& actual, const std::string& op, const ScriptToken& expected) {
    if (auto* b = std::get_if<bool>(&actual)) {
        if (expected.text != "true" && expected.text != "false")
            throw ScriptError{"expected true or false, not \"" + expected.text + "\""};
        if (op != "==" && op != "!=") throw ScriptError{"a bool compares only with == or !="};
        return cmp(*b, op, expected.text == "true");
    }
    // Integers are compared as doubles, so a field of 3 is > 2.5, and beyond 2^53 neighbouring
    // integers can compare equal. Floating values are narrowed on both sides: a field holding 0.1f
    // widened to double is about 0.1000000015, which would not equal the script's 0.1 unless both
    // were cut back to float.
    if (std::holds_alternative<int64_t>(actual) || std::holds_alternative<double>(actual)) {
        auto e = content::parseNumber<double>(expected.text);
        if (!e || expected.quoted) throw ScriptError{"expected a number, not \"" + expected.text + "\""};
        if (auto* i = std::get_if<int64_t>(&actual)) return cmp(double(*i), op, *e);
        return cmp(float(std::get<double>(actual)), op, float(*e));
    }
    if (auto* s = std::get_if<std::string>(&actual)) return cmp(*s, op, expected.text);
    // An empty value satisfies no operator, != included.
    if (std::holds_alternative<std::monostate>(actual)) return false;
    throw ScriptError{"a reference cannot be compared with " + op};
}

// Widens a store value to the types a field can have, so that holds and describe serve both. A
// stored float keeps its 32-bit rounding: 0.1 is described as 0.100000001.
FieldValue storeValue(const KeyValueStore::Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return int64_t(*i);
    if (auto* f = std::get_if<float>(&v)) return double(*f);
    return std::get<std::string>(v);
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Picks the form by the first word; words that match no keyword are read as CLASS.FIELD, which
// needs a dot and so cannot clash with the keywords. A badly formed line or an unknown name throws
// ScriptError and ends the run, whereas an expectation that does not hold goes to Context::fail
// and lets the script continue. Each form returns after its check, so the next one is reached only
// on a different keyword.
void ScenarioRunner::expect(Context& c, const Args& a) {
    if (a.empty()) throw ScriptError{"usage: expect WHAT ..."};
    Engine& engine = c.host.engine();
    const std::string& what = a[0].text;
    if (what == "scene") {
        if (a.size() != 2) throw ScriptError{"usage: expect scene NAME"};
        if (engine.activeSceneName() != a[1].text)
            c.fail("scene " + inQuotes(a[1].text), "scene " + inQuotes(engine.activeSceneName()));
        return;
    }
    if (what == "store") {
        // Recognised by its three words before the four-word comparison form is checked, since
        // "absent" is no operator.
        if (a.size() == 3 && a[2].text == "absent") {
            if (c.host.store().hasKey(a[1].text))
                c.fail("store " + a[1].text + " absent", describe(storeValue(*c.host.store().get(a[1].text))));
            return;
        }
        if (a.size() != 4 || !isOp(a[2].text)) throw ScriptError{"usage: expect store KEY OP VALUE | expect store KEY absent"};
        auto v = c.host.store().get(a[1].text);
        // A key that is not there fails every comparison, even !=; only the `absent` form accepts
        // it.
        if (!v) {
            c.fail("store " + a[1].text + " " + a[2].text + " " + a[3].text, "absent");
            return;
        }
        FieldValue fv = storeValue(*v);
        if (!holds(fv, a[2].text, a[3]))
            c.fail("store " + a[1].text + " " + a[2].text + " " + a[3].text, describe(fv));
        return;
    }
    if (what == "log" || what == "nolog") {
        if (a.size() != 2) throw ScriptError{"usage: expect log|nolog \"TEXT\""};
        bool present = c.host.log().contains(a[1].text);
        if (what == "log" && !present) c.fail("a log line with " + inQuotes(a[1].text), "none");
        if (what == "nolog" && present) c.fail("no log line with " + inQuotes(a[1].text), "one");
        return;
    }
    if (what == "exists") {
        if (a.size() < 2 || a.size() > 3) throw ScriptError{"usage: expect exists CLASS [true|false]"};
        const ClassInfo* info = ClassRegistry::global().find(a[1].text);
        if (!info) throw ScriptError{"no class named " + a[1].text};
        bool want = flag(a, 2);
        // Uses the same lookup as `call` and field reads, so a class-wide instance counts, and
        // otherwise only a live behaviour of exactly this class.
        bool have = resolve(engine, *info) != nullptr;
        if (want != have) c.fail(a[1].text + (want ? " to exist" : " not to exist"), have ? "one" : "none");
        return;
    }
    if (what == "active" || what == "activeSelf") {
        // "active" asks whether the object shows (its parents on too); "activeSelf" its own switch.
        if (a.size() < 2 || a.size() > 3) throw ScriptError{"usage: expect " + what + " CLASS.FIELD [true|false]"};
        FieldValue v = readField(engine, a[1].text);
        bool want = flag(a, 2);
        auto* ref = std::get_if<ObjectRef>(&v);
        if (!ref && !std::holds_alternative<std::monostate>(v)) throw ScriptError{a[1].text + " is not an object reference"};
        // Covers both no live instance of the class and a reference that points to nothing. Either
        // fails even when false is wanted: a missing object does not count as inactive.
        if (!ref || !ref->object) {
            c.fail(a[1].text + (want ? " active" : " inactive"), "no object");
            return;
        }
        bool have = what == "active" ? ref->object->activeInHierarchy() : ref->object->activeSelf();
        if (want != have) c.fail(a[1].text + (want ? " active" : " inactive"), have ? "active" : "inactive");
        return;
    }
    if (what == "tagged") {
        // A coordinate (metres) or the body's speed (km/h) of the first live object with the tag.
        if (a.size() != 5 || !isOp(a[3].text)) throw ScriptError{"usage: expect tagged TAG x|y|z|speed OP VALUE"};
        const std::string& of = a[2].text;
        if (of != "x" && of != "y" && of != "z" && of != "speed")
            throw ScriptError{"expected x, y, z or speed, not \"" + of + "\""};
        // Built once because three different failures below report the same expectation.
        const std::string wanted = "tagged " + a[1].text + " " + of + " " + a[3].text + " " + a[4].text;
        GameObject* o = engine.findWithTag(a[1].text);
        if (!o) {
            c.fail(wanted, "no live object tagged " + inQuotes(a[1].text));
            return;
        }
        double value = 0;
        if (of == "speed") {
            auto* body = o->getComponent<Rigidbody>();
            if (!body) {
                c.fail(wanted, "no body on " + inQuotes(o->name()));
                return;
            }
            // Metres per second times 3.6 gives km/h, so 10 m/s reads as 36. It is the length of
            // the velocity, so the direction is lost and the value is not negative.
            value = double(glm::length(body->velocity())) * 3.6;
        } else {
            const glm::vec3 p = o->transform().position();
            value = of == "x" ? p.x : of == "y" ? p.y : p.z;
        }
        // Goes through holds like any floating field, so the value is compared at 32-bit precision
        // with no further tolerance; == on a moving body seldom holds, and a range needs two
        // lines.
        if (!holds(FieldValue(value), a[3].text, a[4])) c.fail(wanted, describe(FieldValue(value)));
        return;
    }
    if (what == "text") {
        if (a.size() != 3) throw ScriptError{"usage: expect text CLASS.FIELD \"TEXT\""};
        FieldValue v = readField(engine, a[1].text);
        std::optional<std::string> shown;
        if (auto* ref = std::get_if<ObjectRef>(&v)) {
            // The referenced component's own text comes first. Failing that, the object's
            // components are asked in order and the first that shows a text wins, so a reference
            // to the object or to a neighbouring component works as well.
            if (ref->component) shown = ref->component->shownText();
            for (size_t i = 0; !shown && ref->object && i < ref->object->componentCount(); ++i)
                shown = ref->object->component(i)->shownText();
        } else if (!std::holds_alternative<std::monostate>(v)) {
            throw ScriptError{a[1].text + " is not a text reference"};
        }
        // The whole text must match exactly. An empty reference or a class without a live instance
        // also ends up here, as "no text".
        if (!shown) c.fail(a[1].text + " showing " + inQuotes(a[2].text), "no text");
        else if (*shown != a[2].text) c.fail(a[1].text + " showing " + inQuotes(a[2].text), inQuotes(*shown));
        return;
    }
    if (a.size() != 3 || !isOp(a[1].text)) throw ScriptError{"usage: expect CLASS.FIELD OP VALUE"};
    FieldValue v = readField(engine, what);
    // Handled before holds, which would also fail it, so that the message says there is no
    // instance.
    if (std::holds_alternative<std::monostate>(v)) {
        c.fail(what + " " + a[1].text + " " + a[2].text, "no live instance");
        return;
    }
    if (!holds(v, a[1].text, a[2])) c.fail(what + " " + a[1].text + " " + a[2].text, describe(v));
}

// Writes to the runner's stream without touching the failure count. A word that is none of the
// keywords is read as CLASS.FIELD, so a misspelt keyword ends the run with a ScriptError for
// lacking a dot.
void ScenarioRunner::print(Context& c, const Args& a) {
    if (a.size() != 1) throw ScriptError{"usage: print store|log|tree|hash|CLASS.FIELD"};
    const std::string& what = a[0].text;
    std::ostream& out = c.out;
    if (what == "store") {
        for (auto& [key, v] : c.host.store().entries()) {
            const char* type = std::holds_alternative<int32_t>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "text";
            out << key << " " << type << " " << describe(storeValue(v)) << "\n";
        }
    } else if (what == "log") {
        for (auto& l : c.host.log().lines()) out << (l.level == LogLevel::Info ? "[info] " : "[error] ") << l.text << "\n";
    } else if (what == "tree") {
        // A std::function rather than a plain lambda because it calls itself. Each object is
        // printed before its children, two spaces deeper per level, so a grandchild of a root
        // starts after four spaces. Components that are not behaviours, or have an empty class
        // name, are left out.
        std::function<void(GameObject&, int)> show = [&](GameObject& o, int depth) {
            out << std::string(size_t(depth) * 2, ' ') << o.name();
            if (o.tag() != "Untagged") out << " [" << o.tag() << "]";
            if (!o.activeInHierarchy()) out << " (inactive)";
            for (size_t i = 0; i < o.componentCount(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o.component(i)); b && !b->className().empty())
                    out << " " << b->className();
            out << "\n";
            for (size_t i = 0; i < o.childCount(); ++i) show(*o.child(i), depth + 1);
        };
        for (GameObject* r : c.host.engine().roots()) show(*r, 0);
    } else if (what == "hash") {
        // Padded to 16 digits, the full width of 64 bits, so 0xab prints as 00000000000000ab. The
        // width lasts for one output only, but base and fill stay set on the stream, so they are
        // put back for later printouts.
        out << std::hex << std::setw(16) << std::setfill('0') << stateHash(c.host) << std::dec << std::setfill(' ') << "\n";
    } else {
        out << what << " = " << describe(readField(c.host.engine(), what)) << "\n";
    }
    out.flush();
}

// ---------------------------------------------------------------------------------------------

namespace {
// A running FNV-1a style hash: each byte is XORed in before the multiplication, which wraps modulo
// 2^64. The order of the calls therefore matters as much as their content.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        // The closing zero byte marks where a text ends; without it "ab" then "c" would hash the
        // same as "a" then "bc".
        bytes("\0", 1);
    }
    template <class T>
    void pod(const T& v) {
        // Hashes the bytes in memory, so T must have no padding or pointers. Equal values with
        // different bits, such as 0.0 and -0.0, give different hashes.
        bytes(&v, sizeof v);
    }
    // Hashing the description makes a reference count by its object's name, not its address, which
    // could differ between runs. Floating fields count to nine significant digits, so smaller
    // differences go unseen.
    void value(const FieldValue& v) { text(ScenarioRunner::describe(v)); }
};
}  // namespace

// Feeds the scene name, the objects, the class-wide fields and the store into one hash, in that
// order. Equal hashes need equal visiting order too: the same objects walked in another order give
// another value.
uint64_t stateHash(AppHost& host) {
    Fnv f;
    Engine& engine = host.engine();
    f.text(engine.activeSceneName());
    engine.forEachObject([&](GameObject& o) {
        f.text(o.name());
        f.pod(o.activeSelf());
        const Transform& t = o.transform();
        // Transforms go in bit for bit, unlike fields, so even a last-digit drift in a position
        // changes the hash.
        f.pod(t.localPosition());
        f.pod(t.localRotation());
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o.component(i));
            if (!b || !b->isLive()) continue;
            const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(*b)));
            // A behaviour whose class is not registered has no known fields and adds nothing.
            if (!info) continue;
            f.text(info->name);
            for (auto& field : info->fields)
                if (!field.classWide) f.value(field.get(b));
        }
    });
    // Class-wide fields are skipped in the walk above and hashed here once per class, whether or
    // not an instance is live. The name goes in first to tie each value to its field.
    for (auto& info : ClassRegistry::global().all())
        for (auto& field : info->fields)
            if (field.classWide) {
                f.text(info->name + "." + field.name);
                f.value(field.get(nullptr));
            }
    for (auto& [key, v] : host.store().entries()) {
        f.text(key);
        f.value(storeValue(v));
    }
    return f.h;
}

}  // namespace platform
