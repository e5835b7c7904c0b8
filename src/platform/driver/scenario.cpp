/*
 * Runs scenario scripts line by line against an AppHost. Each line has its substitutions applied,
 * is split into words and is looked up by its first word in the command table, which the
 * constructor fills with the core commands. Commands act through a Context that refers back to the
 * runner, so they share its frame time, failure count and current line. Problems take two routes:
 * a failed expectation is counted and the script continues, while a ScriptError ends the run at
 * once. The static lookups turn CLASS.MEMBER words into registry entries and live instances.
 */
#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

ScriptError malformed(const std::string& what) { return {what}; }

// The whole token must be consumed: "12x" leaves the parse pointer short of the end and is
// refused. A number too large for a long sets the error code and so gets the first message, not
// the "at most" one.
long parseCount(const ScriptToken& t, const char* what, long max) {
    long v = 0;
    auto [p, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (ec != std::errc() || p != t.text.data() + t.text.size() || v < 0)
        throw malformed(std::string(what) + " must be a whole number >= 0, not \"" + t.text + "\"");
    if (v > max)
        throw malformed(std::string(what) + " must be at most " + std::to_string(max) + ", not " + t.text);
    return v;
}

// Nine significant digits, so 1/60 prints as 0.0166666667. The state hash also goes through this
// text by way of describe, so changing the precision changes the hashes.
std::string formatNumber(double v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

}  // namespace

double numberArg(const ScriptToken& token, double lo, double hi, const char* what) {
    auto v = content::parseNumber<double>(token.text);
    if (!v || *v < lo || *v > hi) {
        std::ostringstream m;
        m << what << " must be a number from " << lo << " to " << hi << ", not \"" << token.text << "\"";
        throw ScriptError{m.str()};
    }
    return *v;
}

// ---------------------------------------------------------------------------------------------

void ScenarioRunner::Context::fail(const std::string& expected, const std::string& found) {
    // Only counts and prints; it does not throw, so a caller that cannot go on must return by
    // itself. Any count above zero makes run return 1.
    ++runner.failures_;
    out << "FAIL " << runner.file_ << ":" << runner.line_ << ": expected " << expected << " but found " << found
        << "\n";
}

void ScenarioRunner::Context::runFrames(long frames) {
    // Lets a caller ask for frames before anything has started the host. Every frame gets the same
    // dt_, whatever the wall time it takes.
    if (!host.running()) host.start();
    for (long i = 0; i < frames; ++i) host.engine().runFrame(runner.dt_);
}

double ScenarioRunner::Context::dt() const { return runner.dt_; }

long ScenarioRunner::Context::framesFor(double seconds, const char* what) const {
    // Compared as a double first: a long cannot hold every quotient of two finite doubles.
    const double frames = std::ceil(seconds / runner.dt_ - 1e-9);
    // The small amount taken off before rounding up keeps a division error from adding a frame:
    // 0.5 s at 1/60 s gives 30 frames even if the quotient lands just above 30, while 0.51 s
    // (30.6) gives 31. The test is a negated <= so that NaN is refused as well, before the
    // conversion to long.
    if (!(frames <= double(kMaxFramesPerCommand)))
        throw malformed(std::string(what) + " of " + formatNumber(seconds) + " s is more than " +
                        std::to_string(kMaxFramesPerCommand) + " frames at the frame time of " +
                        formatNumber(runner.dt_) + " s");
    return std::max(0L, long(frames));
}

ScenarioRunner::ScenarioRunner(AppHost& host, std::ostream& out) : host_(host), out_(out) { addCoreCommands(); }

std::string ScenarioRunner::describe(const FieldValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "nothing";
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return formatNumber(*d);
    if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    const ObjectRef& r = std::get<ObjectRef>(v);
    return r.object ? "object " + r.object->name() : "no object";
}

Behaviour* ScenarioRunner::resolve(Engine& engine, const ClassInfo& info) {
    if (info.classWide) return info.classWide();
    Behaviour* found = nullptr;
    engine.forEachObject([&](GameObject& o) {
        // The walk is not stopped at the first match, so this test keeps later objects from
        // replacing it. Objects marked for destruction are passed over.
        if (found || o.destroyMarked()) return;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o.component(i));
            // The dynamic type must match exactly: an instance of a derived class is not found
            // under its base's name.
            if (b && b->isLive() && std::type_index(typeid(*b)) == info.type) {
                found = b;
                return;
            }
        }
    });
    return found;
}

std::pair<const ClassInfo*, std::string> ScenarioRunner::member(const std::string& token) {
    size_t dot = token.find('.');
    // The split is at the first dot, so "A.b.c" means member "b.c" of class A. An empty part on
    // either side is refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == token.size())
        throw malformed("expected CLASS.MEMBER, not \"" + token + "\"");
    std::string cls = token.substr(0, dot);
    const ClassInfo* info = ClassRegistry::global().find(cls);
    if (!info) throw malformed("no class named " + cls);
    return {info, token.substr(dot + 1)};
}

FieldValue ScenarioRunner::readField(Engine& engine, const std::string& token) {
    auto [info, name] = member(token);
    const FieldInfo* f = info->field(name);
    if (!f) throw malformed(info->name + " has no field " + name);
    if (f->classWide) return f->get(nullptr);
    Behaviour* b = resolve(engine, *info);
    // No live instance is a state of the game, not a fault in the script, so it comes back as an
    // empty value that callers can report as a failed expectation.
    if (!b) return std::monostate{};
    return f->get(b);
}

// ---------------------------------------------------------------------------------------------

void ScenarioRunner::addCoreCommands() {
    // Captured by copy below because the commands outlive this function. Commands that capture
    // `this` stay bound to this very runner, whose dt_ they change.
    auto need = [](const Args& a, size_t min, size_t max, const char* usage) {
        if (a.size() < min || a.size() > max) throw malformed(std::string("usage: ") + usage);
    };
    addCommand("frames", [need](Context& c, const Args& a) {
        need(a, 1, 1, "frames N");
        c.runFrames(parseCount(a[0], "N", kMaxFramesPerCommand));
    });
    addCommand("seconds", [need](Context& c, const Args& a) {
        need(a, 1, 1, "seconds S");
        auto s = content::parseNumber<double>(a[0].text);
        if (!s || *s < 0) throw malformed("S must be a number of seconds >= 0");
        c.runFrames(c.framesFor(*s, "S"));
    });
    addCommand("dt", [this, need](Context&, const Args& a) {
        need(a, 1, 1, "dt S");
        auto s = content::parseNumber<double>(a[0].text);
        if (!s || *s < kMinFrameTime || *s > kMaxFrameTime)
            throw malformed("the frame time must be from " + formatNumber(kMinFrameTime) + " to " +
                            formatNumber(kMaxFrameTime) + " s, not \"" + a[0].text + "\"");
        dt_ = *s;
    });
    addCommand("start", [need](Context& c, const Args& a) {
        need(a, 0, 1, "start [SCENE]");
        std::optional<std::string> scene;
        if (!a.empty()) scene = a[0].text;
        c.host.start(scene);
        // Checked after the start because the question goes to the started host's engine; an
        // unknown name still ends the run with status 2.
        if (scene && !c.host.engine().hasScene(*scene)) throw malformed("no scene named \"" + *scene + "\"");
    });
    addCommand("scene", [need](Context& c, const Args& a) {
        need(a, 1, 1, "scene NAME");
        if (!c.host.engine().hasScene(a[0].text)) throw malformed("no scene named \"" + a[0].text + "\"");
        c.host.engine().loadScene(a[0].text);
    });
    addCommand("call", [need](Context& c, const Args& a) {
        need(a, 1, 2, "call CLASS.OP [ARG]");
        auto [info, name] = member(a[0].text);
        const OpInfo* op = info->op(name);
        if (!op) throw malformed(info->name + " has no operation " + name);
        Behaviour* target = resolve(c.host.engine(), *info);
        if (!target) {
            // A missing target is a failed expectation and the script goes on, but an error text
            // from invoke below ends it.
            c.fail("a live " + info->name + " to call " + name + " on", "none");
            return;
        }
        OpArg arg;
        if (a.size() == 2) {
            int v = 0;
            const std::string& t = a[1].text;
            // Only an unquoted whole number that fits an int is passed as a number. 5 becomes the
            // int 5, while "5" in quotes, 3.5 and 99999999999 are passed as text.
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (!a[1].quoted && ec == std::errc() && p == t.data() + t.size()) arg = v;
            else arg = t;
        }
        std::string err = ClassRegistry::invoke(*target, *op, arg);
        if (!err.empty()) throw malformed(err);
    });
    addCommand("clock", [need](Context& c, const Args& a) {
        need(a, 1, 1, "clock YYYY-MM-DDTHH:MM:SS");
        auto t = LocalClock::parse(a[0].text);
        if (!t) throw malformed("not a date and time: \"" + a[0].text + "\"");
        c.host.clock().set(*t);
    });
    addCommand("seed", [need](Context& c, const Args& a) {
        need(a, 1, 1, "seed N");
        auto n = uint64_t(parseCount(a[0], "N", std::numeric_limits<long>::max()));
        c.host.setSeed(n);
        // The host's seed is set in any case; an engine that is already running has its generator
        // reseeded on the spot too.
        if (c.host.running()) c.host.engine().random().reseed(n);
    });
    addCommand("store", [need](Context& c, const Args& a) {
        need(a, 4, 4, "store set KEY int|float|text VALUE");
        if (a[0].text != "set") throw malformed("usage: store set KEY int|float|text VALUE");
        const std::string &key = a[1].text, &type = a[2].text, &value = a[3].text;
        KeyValueStore& s = c.host.store();
        if (type == "text") {
            s.setString(key, value);
            return;
        }
        auto n = content::parseNumber<double>(value);
        if (!n) throw malformed("not a number: \"" + value + "\"");
        if (type == "int") {
            // The comparison with floor refuses fractions, and NaN too since it equals nothing;
            // "3.0" passes as 3. The range test must come before the cast, which is undefined for
            // values an int32_t cannot hold.
            if (*n != std::floor(*n) || *n < INT32_MIN || *n > INT32_MAX) throw malformed("not a 32-bit int: " + value);
            s.setInt(key, int32_t(*n));
        } else if (type == "float") {
            // Checked before the conversion: a double beyond the float range has no float value.
            if (std::abs(*n) > double(std::numeric_limits<float>::max()))
                throw malformed("not a finite 32-bit float: " + value);
            s.setFloat(key, float(*n));
        } else {
            throw malformed("the type must be int, float or text");
        }
    });
    addCommand("log", [need](Context& c, const Args& a) {
        need(a, 1, 1, "log clear");
        if (a[0].text != "clear") throw malformed("usage: log clear");
        c.host.log().clear();
    });
    addCommand("expect", [this](Context& c, const Args& a) { expect(c, a); });
    addCommand("print", [this](Context& c, const Args& a) { print(c, a); });
}

std::filesystem::path ScenarioRunner::scriptFolder() const {
    if (file_.empty() || file_ == "-") return std::filesystem::current_path();
    // Made absolute first, since the parent of a bare file name would be an empty path.
    return std::filesystem::absolute(std::filesystem::path(file_)).parent_path();
}

int ScenarioRunner::run(std::istream& script, const std::string& name) {
    // Line and failure counts start afresh, but dt_, the substitutions and the commands carry over
    // into a further run on the same runner.
    file_ = name;
    line_ = 0;
    failures_ = 0;
    Context ctx{*this, host_, out_};
    std::string text;
    while (std::getline(script, text)) {
        ++line_;
        // Works on the raw line before it is split, so a value with spaces can become several
        // words. The search resumes after the inserted value, so a value that contains its own key
        // is not expanded again. Keys are applied in sorted order, and a later key can match text
        // an earlier one put in.
        for (const auto& [key, value] : substitutions_)
            for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                text.replace(at, key.size(), value);
        std::string lexError;
        auto tokens = content::splitLine(text, lexError);
        try {
            if (!tokens) throw malformed(lexError);
            if (tokens->empty()) continue;
            std::string cmd = (*tokens)[0].text;
            auto it = commands_.find(cmd);
            if (it == commands_.end()) throw malformed("unknown command \"" + cmd + "\"");
            Args args(tokens->begin() + 1, tokens->end());
            // These commands can prepare the host before it starts, and `start` brings it up
            // itself with the chosen scene. Any other known command first starts the host without
            // a scene name, so `dt` or `seed` lines meant for the first frame belong above it.
            static const std::vector<std::string> noStart = {"start", "dt", "seed", "clock", "store", "log"};
            if (!host_.running() && std::find(noStart.begin(), noStart.end(), cmd) == noStart.end()) host_.start();
            it->second(ctx, args);
        } catch (const ScriptError& e) {
            // The first fault wins over earlier failed expectations: the status is 2 even if
            // failures were counted. Other exception types are not caught here.
            out_ << content::located(name, line_, e.message) << "\n";
            out_.flush();
            return 2;
        }
    }
    if (failures_ > 0) return 1;
    return 0;
}

}  // namespace platform
