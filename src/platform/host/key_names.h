#pragma once
// Key names as the window reports them: SDL's key names in lower case ("left", "a", "space",
// "escape", "keypad 5"). The driver checks a script's keys against the same table, so a key a
// real keyboard cannot send is a script error rather than an input nothing listens for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The lower-case name of SDL key code `keycode`; "" for a code SDL has no name for.
std::string keyName(int32_t keycode);

/// The name the window reports for the key called `name` (any case: "Space" gives "space"), or
/// nullopt when no key has that name or `name` is not printable text.
std::optional<std::string> knownKeyName(std::string_view name);

}  // namespace platform
