#pragma once
// Test context: a fresh engine with a quiet log, a scene registered from a lambda, and a
// recording behaviour whose hooks append "name.hook" lines to one shared journal.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

namespace platform::testing {

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    /// Lines from index `from` on.
    std::vector<std::string> since(size_t from) const { return {lines.begin() + long(from), lines.end()}; }
    /// Position of the first line equal to `s`, or -1.
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return int(i);
        return -1;
    }
    bool has(const std::string& s) const { return indexOf(s) >= 0; }
};

/// Records every hook; optional actions run inside chosen hooks.
class Probe : public Behaviour {
public:
    Probe(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
    Journal& journal;
    std::string name;
    bool recordTicks = true;
    std::function<void(Probe&)> atCreate, atEnable, atStart, atFixed, atTick, atLate, atGui, atDisable;
    std::function<void(Probe&, GameObject&)> atContact, atTrigger;

    void onCreate() override { note("create", atCreate); }
    void onEnable() override { note("enable", atEnable); }
    void onDisable() override { note("disable", atDisable); }
    void onStart() override { note("start", atStart); }
    void onFixedTick() override { tick("fixed", atFixed); }
    void onTick() override { tick("tick", atTick); }
    void onLateTick() override { tick("late", atLate); }
    void onGui() override {
        if (atGui) atGui(*this);
    }
    void onDestroy() override { journal.add(name + ".destroy"); }
    void onContactEnter(GameObject& o) override {
        journal.add(name + ".contact:" + o.name());
        if (atContact) atContact(*this, o);
    }
    void onTriggerEnter(GameObject& o) override {
        journal.add(name + ".trigger:" + o.name());
        if (atTrigger) atTrigger(*this, o);
    }

private:
    void note(const char* hook, const std::function<void(Probe&)>& action) {
        journal.add(name + "." + hook);
        if (action) action(*this);
    }
    void tick(const char* hook, const std::function<void(Probe&)>& action) {
        if (recordTicks) journal.add(name + "." + hook);
        if (action) action(*this);
    }
};

/// Probes are registered behaviours like the game's, whichever engine they are put on.
inline const bool kProbeRegistered = (ClassRegistry::global().define<Probe>("Probe"), true);

class TestEngine {
public:
    explicit TestEngine(double fixedStep = 0.02) : log(false), engine(log, std::make_shared<LocalClock>(), config(fixedStep)) {}

    // Declared before the engine: hooks that run while the engine is torn down still write here.
    Journal journal;
    Log log;
    Engine engine;

    /// Registers `name` with `build` and starts it as the first scene.
    void start(const std::string& name, std::function<void(Engine&)> build) {
        engine.registerScene(name, std::move(build));
        engine.startFirstScene(name);
    }
    /// A root object carrying one Probe.
    Probe& probe(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->createChild(name) : engine.createObject(name);
        return o.addComponent<Probe>(journal, name);
    }
    void step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine.runFrame(dt);
    }
    /// Runs frames of `dt` until `seconds` of real time have passed.
    void simulate(double seconds, double dt = 1.0 / 60.0) {
        double until = engine.clocks().realTime + seconds - 1e-9;
        while (engine.clocks().realTime < until) engine.runFrame(dt);
    }

private:
    static Engine::Config config(double fixedStep) {
        Engine::Config c;
        c.fixedStep = fixedStep;
        return c;
    }
};

}  // namespace platform::testing
