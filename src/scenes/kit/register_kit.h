#pragma once
// The kit's behaviour classes (the confetti effect) in the class registry.

namespace kit {

/// Registers the kit's classes. The app calls it once at start-up; idempotent.
void registerClasses();

}  // namespace kit
