#pragma once
// The player's accessibility switches, kept in the save store under our own keys
// (progress::kReducedMotion, progress::kLeftHanded). A settings screen reads and writes them here;
// each scene reads them once while it is built, so a change shows from the next scene on.

namespace kit {

/// What the player asked for; every switch is off until set.
struct Accessibility {
    /// No camera shake on a bump and a follow camera that swings round more slowly.
    bool reducedMotion = false;
    /// The pedals on the left and the steering arrows or wheel on the right.
    bool leftHanded = false;
};

/// The stored switches (an absent key is off).
Accessibility accessibility();
/// Stores the switches (1 on, 0 off).
void setAccessibility(const Accessibility& a);

}  // namespace kit
