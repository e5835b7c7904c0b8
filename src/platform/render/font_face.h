#pragma once
// Private to render/: the parsed TrueType data behind a Font.

#include <stb/stb_truetype.h>

#include <vector>

#include "platform/render/font.h"

namespace platform {

struct Font::Face {
    /// The file's bytes; `info` points into them.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    /// Glyph shown for code points the font lacks.
    int fallbackGlyph = 0;
};

}  // namespace platform
