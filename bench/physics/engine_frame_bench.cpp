// One 1/60 s frame of a parking level run through the whole engine (behaviours, components, pose
// sync, event delivery) against the same bodies in a bare Bullet world stepped directly, timed
// back to back in one run so the ratio is fair on a busy machine.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_scene.h"
#include "platform/core/class_registry.h"
#include "platform/physics/physics_module.h"

namespace {

using namespace platform;

/// Bobs a kinematic prop the way the bare world does.
struct Bobber : Behaviour {
    bench::Box box;
    int index = 0;
    int step = 0;
    void onFixedTick() override { transform().setPosition(bench::propAt(box, index, ++step)); }
};

/// Drives the car-sized box back and forth along the lane.
struct Driver : Behaviour {
    glm::vec3 velocity{0.0f};
    void onFixedTick() override {
        auto* rb = gameObject().getComponent<Rigidbody>();
        velocity = bench::carVelocity(transform().position(), velocity, true);
        rb->setVelocity(velocity);
    }
};

/// Counts the enter events that reach behaviours.
struct Counter : Behaviour {
    static inline long events = 0;
    void onTriggerEnter(GameObject&) override { ++events; }
    void onContactEnter(GameObject&) override { ++events; }
};

struct EngineLevel {
    Log log{false};
    Engine engine{log};
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(log);

    EngineLevel() {
        ClassRegistry& classes = ClassRegistry::global();
        classes.define<Bobber>("Bobber");
        classes.define<Driver>("Driver");
        classes.define<Counter>("Counter");
        engine.setService<PhysicsModule>(physics);
        engine.addModule(*physics);
        bench::Scene scene = bench::carPark();
        engine.registerScene("level", [&](Engine& e) {
            auto box = [&](const bench::Box& b, const char* name) -> GameObject& {
                GameObject& o = e.createObject(name);
                o.transform().setPosition(b.at);
                o.addComponent<BoxCollider>().size = b.size;
                return o;
            };
            for (auto& b : scene.statics) box(b, "obstacle");
            for (auto& b : scene.triggers) {
                GameObject& t = box(b, "trigger");
                t.getComponent<BoxCollider>()->isTrigger = true;
                t.addComponent<Counter>();
            }
            for (size_t i = 0; i < scene.props.size(); ++i) {
                GameObject& p = box(scene.props[i], "prop");
                p.addComponent<Rigidbody>().setKinematic(true);
                auto& bob = p.addComponent<Bobber>();
                bob.box = scene.props[i];
                bob.index = int(i);
            }
            GameObject& car = box(scene.car, "car");
            car.addComponent<Rigidbody>().mass = 1200;
            car.addComponent<Driver>();
            car.addComponent<Counter>();
        });
        engine.startFirstScene("level");
        for (int i = 0; i < 60; ++i) engine.runFrame(1.0 / 60.0);
    }
};

/// Seconds for `frames` frames of the engine, and for the same fixed steps on bare Bullet.
std::pair<double, double> timeBoth(EngineLevel& level, bench::BareWorld& bare, int& bareStep, int frames) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    uint64_t before = level.engine.clocks().frame;
    for (int i = 0; i < frames; ++i) level.engine.runFrame(1.0 / 60.0);
    auto t1 = Clock::now();
    // The engine took 0.83 steps a frame; step bare Bullet the same number of times.
    int steps = int((level.engine.clocks().frame - before) * (1.0 / 60.0) / bench::kStep + 0.5);
    for (int i = 0; i < steps; ++i) bare.step(++bareStep, true);
    auto t2 = Clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count()};
}

// One iteration is 6 frames of 1/60 s: exactly 5 fixed steps of 0.02 s for both worlds.
void ParkingLevelFrames(benchmark::State& state) {
    EngineLevel level;
    bench::BareWorld bare(bench::carPark(), true);
    int bareStep = 0;
    double engineTime = 0, bareTime = 0;
    for (auto _ : state) {
        auto [e, b] = timeBoth(level, bare, bareStep, 6);
        engineTime += e;
        bareTime += b;
    }
    double n = double(state.iterations()) * 6.0;
    state.counters["engine_us_per_frame"] = engineTime / n * 1e6;
    state.counters["bare_us_per_frame"] = bareTime / n * 1e6;
    state.counters["ratio"] = engineTime / bareTime;
}
BENCHMARK(ParkingLevelFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
