#include "key_names.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/printable_text.h"

namespace platform {

std::string keyName(int32_t keycode) {
    std::string name = SDL_GetKeyName(SDL_Keycode(keycode));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

std::optional<std::string> knownKeyName(std::string_view name) {
    // SDL takes any single character as a key code of its own, controls included.
    if (name.empty() || printableTextProblem(name)) return std::nullopt;
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    std::string known = keyName(code);
    if (known.empty()) return std::nullopt;
    return known;
}

}  // namespace platform
