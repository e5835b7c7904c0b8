#pragma once
// Whether a text from outside (an address, a car name) shows as what it is stored as: well-formed
// UTF-8, with no control characters and none of the invisible marks that reorder text on screen.
// Header-only on the Debian utfcpp headers, so data readers without the engine can use it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <utf8cpp/utf8.h>

namespace platform {

/// C0 controls (U+0000..U+001F), DEL (U+007F) and the C1 controls (U+0080..U+009F).
constexpr bool isControlCodePoint(uint32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

/// The bidirectional formatting characters: the Arabic letter mark U+061C, the left-to-right and
/// right-to-left marks U+200E and U+200F, the embeddings and overrides U+202A..U+202E and the
/// isolates U+2066..U+2069. Each can make a text display in another order than it is stored.
constexpr bool isBidiControl(uint32_t c) {
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

/// Why `text` is not printable text, or nullopt when it is: "invalid UTF-8" (a bad or cut
/// sequence, an overlong form, a surrogate, a value above U+10FFFF), "a control character"
/// (isControlCodePoint) or "a bidirectional formatting character" (isBidiControl). The empty text
/// is printable.
inline std::optional<std::string> printableTextProblem(std::string_view text) {
    if (!utf8::is_valid(text.begin(), text.end())) return "invalid UTF-8";
    for (auto it = text.begin(); it != text.end();) {
        const uint32_t c = utf8::unchecked::next(it);
        if (isControlCodePoint(c)) return "a control character";
        if (isBidiControl(c)) return "a bidirectional formatting character";
    }
    return std::nullopt;
}

}  // namespace platform
