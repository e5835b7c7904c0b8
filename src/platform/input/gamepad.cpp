/*
 * Translates between gamepad enums and their texts through two tables in which a text's index is
 * its enum value.
 */
#include "gamepad.h"

#include <array>

namespace platform {

namespace {
// The same texts SDL_GameControllerGetStringForButton / ...ForAxis give, in enum order.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3", "paddle4",
    "touchpad"};
// Too few texts would still compile and leave empty names at the end, so change table and enum
// together, here and for the buttons.
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"leftx",  "lefty",       "rightx",
                                                                    "righty", "lefttrigger", "righttrigger"};

// Matches the whole name, case included: "dpup" is found at index 11, which is PadButton::DpadUp.
template <class E, size_t N>
std::optional<E> named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}
}  // namespace

std::optional<PadButton> padButtonNamed(std::string_view name) { return named<PadButton>(kButtonNames, name); }
std::optional<PadAxis> padAxisNamed(std::string_view name) { return named<PadAxis>(kAxisNames, name); }
// Indexes without a check, so `button` must be a declared enumerator.
std::string_view padName(PadButton button) { return kButtonNames[size_t(button)]; }
std::string_view padName(PadAxis axis) { return kAxisNames[size_t(axis)]; }

}  // namespace platform
