/*
 * Registers the folder's three scenes on an engine and describes their behaviour classes to the
 * global class registry. A class entry lists fields by name and, where the class has them, its
 * shared instance handle and its callable operations.
 */
#include "scenes/debug/register_debug.h"

#include "platform/core/class_registry.h"
#include "scenes/debug/demo.h"
#include "scenes/debug/sandbox.h"
#include "scenes/debug/testyard.h"

namespace scenes::debug {

using platform::ClassDef;

void registerScenes(platform::Engine& engine) {
    registerSandbox(engine);
    registerDemo(engine);
    registerTestyard(engine);
}

void registerClasses() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<YardCar>("YardCar", [](ClassDef<YardCar>& c) {
        INSTANCE(c, instance);
        FIELD(c, contacts);
        FIELD(c, finished);
        FIELD(c, x);
        FIELD(c, z);
        FIELD(c, speed);
    });
    // No INSTANCE entry: the test yard holds two triggers at once, and the class keeps no handle
    // to a single one.
    r.define<YardTrigger>("YardTrigger", [](ClassDef<YardTrigger>& c) {
        FIELD(c, hits);
        FIELD(c, fired);
    });
    r.define<DemoController>("DemoController", [](ClassDef<DemoController>& c) {
        INSTANCE(c, instance);
        FIELD(c, taps);
        FIELD(c, volume);
        FIELD(c, tapsText);
        FIELD(c, volumeText);
        OP(c, tapped);
    });
    r.define<SandboxCounter>("SandboxCounter", [](ClassDef<SandboxCounter>& c) {
        INSTANCE(c, instance);
        // A static member, so it is registered for the class and not read from an object.
        STATIC_FIELD(c, starts);
        FIELD(c, count);
        FIELD(c, speed);
        FIELD(c, ticking);
        FIELD(c, label);
        FIELD(c, frames);
        OP(c, add);
        OP(c, setLabel);
        OP(c, save);
        OP(c, load);
        OP(c, startWalking);
        OP(c, reload);
    });
}

}  // namespace scenes::debug
