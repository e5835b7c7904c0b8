/*
 * Fills the global class registry with the camera behaviours. Each define call pairs a C++ type
 * with the name it is registered under and runs a lambda that lists the members to expose. The
 * lambdas capture nothing, so no definition depends on another or on local state. A member left
 * out of its list is not registered here, so a new field or operation needs its own entry.
 */
#include "cameras/register_cameras.h"

#include "cameras/CameraMove.h"
#include "cameras/CameraRotator.h"
#include "cameras/CameraScript.h"
#include "cameras/MainMenu.h"
#include "cameras/MyCameraScript.h"
#include "cameras/OrbitCam.h"
#include "cameras/SmoothFollow.h"
#include "cameras/cameraLerp.h"
#include "cameras/carRotatio.h"
#include "platform/core/class_registry.h"

using platform::ClassDef;

void registerCameras() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<SmoothFollow>("SmoothFollow", [](ClassDef<SmoothFollow>& c) {
        INSTANCE(c, _Instance);
        FIELD(c, target);
        FIELD(c, distance);
        FIELD(c, height);
        FIELD(c, heightDamping);
        FIELD(c, rotationDamping);
        // A field whose name differs from the ChangeCamera operation below only by its last
        // letter; the two are separate entries.
        FIELD(c, ChangeCameraa);
        FIELD(c, shakeEnabled);
        OP(c, ChangeCamera);
        OP(c, ChangeCameraPositionFalse);
        OP(c, ChangeCameraPositionTrue);
        OP(c, ChangeCameraHeights);
    });
    // Several names match those of SmoothFollow, such as target and heightDamping, but nothing is
    // shared: each definition lists its own members.
    r.define<cameraLerp>("cameraLerp", [](ClassDef<cameraLerp>& c) {
        FIELD(c, target);
        FIELD(c, distance);
        FIELD(c, height);
        FIELD(c, heightDamping);
        FIELD(c, rotationDamping);
        FIELD(c, x);
        FIELD(c, cameraSpeed);
        FIELD(c, camCounter);
        FIELD(c, canDrag);
        FIELD(c, xSpeed);
        FIELD(c, ySpeed);
        FIELD(c, yMinLimit);
        FIELD(c, yMaxLimit);
        FIELD(c, yOffset);
        FIELD(c, mySteer);
        OP(c, ChangeCam);
    });
    r.define<CameraMove>("CameraMove", [](ClassDef<CameraMove>& c) {
        FIELD(c, target);
        FIELD(c, xSpeed);
        FIELD(c, ySpeed);
        FIELD(c, yMinLimit);
        FIELD(c, yMaxLimit);
        FIELD(c, canDrag);
        FIELD(c, isGarage);
        FIELD(c, newXValue);
        FIELD(c, speed);
    });
    r.define<CameraRotator>("CameraRotator", [](ClassDef<CameraRotator>& c) { FIELD(c, target); });
    r.define<MyCameraScript>("MyCameraScript", [](ClassDef<MyCameraScript>& c) {
        FIELD(c, PlayerTransform);
        FIELD(c, SmoothFactor);
        FIELD(c, LookAtPlayer);
        FIELD(c, RotateAroundPlayer);
        FIELD(c, RotationSpeed);
    });
    r.define<CameraScript>("CameraScript", [](ClassDef<CameraScript>& c) { FIELD(c, m_Camera); });
    r.define<OrbitCam>("OrbitCam", [](ClassDef<OrbitCam>& c) {
        FIELD(c, orbitX);
        FIELD(c, orbitY);
        FIELD(c, minOrbitY);
        FIELD(c, maxOrbitY);
        FIELD(c, orbitXSpeed);
        FIELD(c, orbitYSpeed);
        FIELD(c, orbitSmooth);
        FIELD(c, orbitResetTimer);
        FIELD(c, oldOrbitX);
        FIELD(c, oldOrbitY);
    });
    r.define<MainMenu>("MainMenu", [](ClassDef<MainMenu>& c) {
        // Only this class and SmoothFollow register an INSTANCE entry; the others list just fields
        // and, for cameraLerp, an operation.
        INSTANCE(c, _Instance);
        FIELD(c, vehicleRoot);
        FIELD(c, cameraRotateSpeed);
    });
    // carRotatio::onTick reads speed afresh each tick, so a value changed at run time alters the
    // turn from the next tick on.
    r.define<carRotatio>("carRotatio", [](ClassDef<carRotatio>& c) { FIELD(c, speed); });
}
