#include "cameras/register_cameras.h"

#include "cameras/SmoothFollow.h"
#include "platform/core/class_registry.h"

using platform::ClassDef;

void registerCameras() {
    platform::ClassRegistry::global().define<SmoothFollow>("SmoothFollow", [](ClassDef<SmoothFollow>& c) {
        INSTANCE(c, _Instance);
        FIELD(c, target);
        FIELD(c, distance);
        FIELD(c, height);
        FIELD(c, heightDamping);
        FIELD(c, rotationDamping);
        FIELD(c, ChangeCameraa);
        OP(c, ChangeCamera);
        OP(c, ChangeCameraPositionFalse);
        OP(c, ChangeCameraPositionTrue);
        OP(c, ChangeCameraHeights);
    });
}
