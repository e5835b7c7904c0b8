#pragma once
// Names the camera classes in the class registry, so scene builders and the driver reach their
// fields and operations. The app calls it once at start-up; idempotent.

void registerCameras();
