/*
 * Describes the class to the global registry, pairing each field name with its member. The strings
 * are separate from the member names, so renaming a member does not change its key. Registration
 * must come before any lookup of "OrbitCam".
 */
#include "cameras/OrbitCam.h"

#include "platform/core/class_registry.h"

using namespace platform;

void OrbitCam::registerClass() {
    ClassRegistry::global().define<OrbitCam>("OrbitCam", [](ClassDef<OrbitCam>& c) {
        c.field("orbitX", &OrbitCam::orbitX)
            .field("orbitY", &OrbitCam::orbitY)
            .field("minOrbitY", &OrbitCam::minOrbitY)
            .field("maxOrbitY", &OrbitCam::maxOrbitY)
            .field("orbitXSpeed", &OrbitCam::orbitXSpeed)
            .field("orbitYSpeed", &OrbitCam::orbitYSpeed)
            .field("orbitSmooth", &OrbitCam::orbitSmooth)
            .field("orbitResetTimer", &OrbitCam::orbitResetTimer)
            .field("oldOrbitX", &OrbitCam::oldOrbitX)
            .field("oldOrbitY", &OrbitCam::oldOrbitY);
    });
}
