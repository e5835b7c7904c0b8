#pragma once
// UTF-8 decoding for text drawing: malformed input never stops a string, it shows as U+FFFD.

#include <string>
#include <string_view>

namespace platform {

/// The replacement character shown for malformed input.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The code points of `text`. Each malformed sequence (stray continuation byte, truncated
/// sequence, overlong form, surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace platform
