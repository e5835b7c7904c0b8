#pragma once
// Names the level-play classes in the class registry (the play-scene controller, the player's
// car and every level prop), so scene builders, scene data and the driver reach their fields and
// operations. The app calls it once at start-up; calling it again changes nothing.

void registerPlay();
