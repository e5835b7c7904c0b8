#pragma once
// Names the classes of the remote-settings and consent subsystem in the class registry, so scene
// data and the driver reach their fields and operations. The app calls it once at start-up; idempotent.

void registerServices();
