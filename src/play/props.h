#pragma once
// Registers every level prop class (lifts, gates, pushers, pedestrians, traffic lights, colour
// cycles, the collider lift and the timed menu return) with the class registry.

/// Defines each prop class by its name, with its fields and operations; safe to call again.
void registerPlayProps();
