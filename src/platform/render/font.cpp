/*
 * Loads TrueType fonts and answers glyph and line measurements in pixels. load() reads the file
 * and hands its bytes to fromBytes(), which checks them, so a Font comes out only when
 * stb_truetype accepted the data. The measurements are read in the font's own units and multiplied
 * by scale() for the requested size.
 */
#include "platform/render/font.h"

#include <atomic>
#include <fstream>

#include "platform/render/font_face.h"

namespace platform {
namespace {

// Atomic, so fonts created on different threads still get different ids; counting starts at 1,
// which leaves 0 unused.
std::atomic<std::uint64_t> nextFontId{1};

}  // namespace

Created<Font> Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Created<Font>::failure("cannot open font " + file.string());
    // One read of the whole file: the game starts on two fonts of most of a megabyte each.
    const std::streamoff size = in.tellg();
    // tellg() gives -1 on failure; the buffer then stays empty and the size test below reports the
    // error.
    std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    // An empty file passes this read of zero bytes and is turned down by the 12-byte check in
    // fromBytes().
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Created<Font>::failure("cannot read font " + file.string());
    return fromBytes(std::move(bytes), file.string());
}

Created<Font> Font::fromBytes(std::vector<unsigned char> bytes, std::string name) {
    auto face = std::make_unique<Face>();
    // stb_truetype keeps a pointer to the data instead of copying it, so the bytes move into the
    // Face before the font is initialised and must stay unchanged there as long as info is used.
    face->bytes = std::move(bytes);
    // The table directory must be there before stb_truetype reads offsets out of it.
    if (face->bytes.size() < 12 || stbtt_GetNumberOfFonts(face->bytes.data()) < 1 ||
        stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0)) ==
            0) {
        return Created<Font>::failure("font " + name + " is not a TrueType font");
    }
    // U+FFFD is the replacement character; if the font lacks it too this is 0, the font's own
    // missing-glyph shape.
    face->fallbackGlyph = stbtt_FindGlyphIndex(&face->info, 0xFFFD);
    std::unique_ptr<Font> font(new Font());
    font->face_ = std::move(face);
    font->name_ = std::move(name);
    font->id_ = nextFontId.fetch_add(1);
    return Created<Font>{std::move(font), {}};
}

Font::~Font() = default;

float Font::scale(float size) const {
    // The size is pixels per em: with 1000 units to the em, size 20 gives 0.02, and an advance of
    // 500 units becomes 10 pixels.
    return stbtt_ScaleForMappingEmToPixels(&face_->info, size);
}

LineMetrics Font::lineMetrics(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    const float s = scale(size);
    // The font's descent is negative below the baseline, hence the sign change. Ascent 800,
    // descent -200 and gap 100 at scale 0.02 give 16, 4 and a line height of 22.
    return {static_cast<float>(ascent) * s, static_cast<float>(-descent) * s,
            static_cast<float>(ascent - descent + gap) * s};
}

int Font::glyphFor(char32_t codepoint) const {
    // Index 0 means that the font has no glyph for this character.
    const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    return glyph != 0 ? glyph : face_->fallbackGlyph;
}

float Font::advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * scale(size);
}

float Font::kerning(int left, int right, float size) const {
    // The result is signed: a negative value draws the pair closer together.
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * scale(size);
}

}  // namespace platform
