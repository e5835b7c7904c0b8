#pragma once
// Names the menu classes in the class registry, so scene builders, scene data and the driver
// reach their fields and operations. The app calls it once at start-up; calling it again changes
// nothing.

void registerMenu();
