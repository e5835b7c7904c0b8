// Cost of driving: one fixed step (car update + world step) for one car circling on a floor box
// among N static boxes (kerbs, barriers), reported per step.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/vehicle/chassis_body.h"
#include "platform/vehicle/vehicle.h"
#include "content/vehicles/vehicle_presets.h"

namespace {

using namespace platform;

constexpr float kStep = 0.02f;

// Member order matters: the world holds pointers to the four objects above it, and the bodies
// point to the two shapes they share, so those must outlive their users.
struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(200, 1, 200)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit World(int boxes) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The shape takes half extents, so a box 2 m high centred at y = -1 has its top at y = 0.
        add(floorShape, btVector3(0, -1, 0));
        // A ring of boxes well outside the car's circle: in the broadphase, never touched.
        for (int i = 0; i < boxes; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(boxes);
            add(boxShape, btVector3(30.0f * std::cos(angle), 0.5f, 30.0f * std::sin(angle)));
        }
    }
    ~World() {
        // The bodies are declared after the world and so are destroyed before it; they must leave
        // it first, or it would keep dangling pointers.
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    void add(btCollisionShape& shape, const btVector3& at) {
        // Zero mass makes the body static, and without a motion state its place comes from the
        // start transform set below.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

void DriveStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    const VehicleSettings settings = content::hatchbackSettings();
    ChassisBody chassis(settings, VehiclePose{});
    w.world.addRigidBody(chassis.body());
    {
        // The inner block ends the car's life while its chassis is still in the world.
        Vehicle car(w.world, chassis.body(), settings);
        const CarControl control{0.3f, 0.6f, false};
        // Two simulated seconds outside the timing, so the measured steps do not include the start
        // from rest.
        for (int i = 0; i < 100; ++i) {
            car.update(control, kStep);
            // With 0 substeps Bullet advances by exactly kStep in one step, without accumulating
            // or interpolating time.
            w.world.stepSimulation(kStep, 0);
        }
        for (auto _ : state) {
            car.update(control, kStep);
            w.world.stepSimulation(kStep, 0);
        }
        benchmark::DoNotOptimize(car.speedKmh());
    }
    w.world.removeRigidBody(chassis.body());
}
BENCHMARK(DriveStep)->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
