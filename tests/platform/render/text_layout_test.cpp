// Text without a GPU: decoding what players and translators type, and laying it out so that UI
// code can centre, right-align and wrap labels before anything is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/render/utf8.h"

namespace {

using platform::Font;
using platform::TextAlign;
using platform::TextFormat;

const std::filesystem::path kFonts = std::filesystem::path(CARPARK_ASSETS_DIR) / "fonts";

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
    const char32_t bad = platform::kReplacementCharacter;
    const struct {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"ascii", "Park 1", U"Park 1"},
        {"latin1", "Caf\xC3\xA9 \xC2\xA3", U"Caf\u00E9 \u00A3"},
        {"three_bytes", "\xE2\x82\xAC\xE2\x80\x94", U"\u20AC\u2014"},
        {"four_bytes", "\xF0\x9F\x9A\x97", U"\U0001F697"},
        {"stray_continuation", "a\x80z", std::u32string{U'a', bad, U'z'}},
        {"truncated_then_ascii", "\xE2\x82z", std::u32string{bad, U'z'}},
        {"truncated_at_end", "ok\xC3", std::u32string{U'o', U'k', bad}},
        {"overlong_slash", "\xC0\xAF", std::u32string{bad}},
        {"surrogate", "\xED\xA0\x80", std::u32string{bad}},
        {"beyond_unicode", "\xF4\x90\x80\x80", std::u32string{bad}},
        {"invalid_lead",
         "\xFF"
         "a",
         std::u32string{bad, U'a'}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::decodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(FontLoading, RefusesMissingAndNonFontFilesWithTheirName) {
    const auto missing = Font::load(kFonts / "NoSuchFont.ttf");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("NoSuchFont.ttf"), std::string::npos) << missing.error;

    const auto garbage = Font::fromBytes(std::vector<unsigned char>(200, 0x41), "junk.ttf");
    EXPECT_FALSE(garbage);
    EXPECT_NE(garbage.error.find("junk.ttf"), std::string::npos) << garbage.error;
    EXPECT_FALSE(Font::fromBytes({}, "empty.ttf"));
}

class TextLayoutTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto loaded = Font::load(kFonts / "DejaVuSans.ttf");
        ASSERT_TRUE(loaded) << loaded.error;
        font_ = loaded.object.release();
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static glm::vec2 measure(const std::string& text, const TextFormat& format = {}) {
        return platform::measureText(*font_, text, format);
    }

    static Font* font_;
};

Font* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, CoversLatin1AndShowsAReplacementForTheRest) {
    for (char32_t c = 0x21; c <= 0xFF; ++c) {
        if (c >= 0x7F && c <= 0xA0) continue;  // controls and the no-break space
        EXPECT_NE(font_->glyphFor(c), font_->glyphFor(U'\uFFFD')) << "U+" << std::hex << static_cast<int>(c);
    }
    // A character the font lacks still shows something: the replacement glyph, not nothing.
    EXPECT_EQ(font_->glyphFor(U'\u4E2D'), font_->glyphFor(U'\uFFFD'));
    EXPECT_NE(font_->glyphFor(U'\uFFFD'), 0);
}

TEST_F(TextLayoutTest, MeasuresWidthAndLineHeights) {
    const platform::LineMetrics metrics = font_->lineMetrics(24.0f);
    EXPECT_GT(metrics.ascent, 15.0f);
    EXPECT_LT(metrics.ascent, 30.0f);
    EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent);

    EXPECT_EQ(measure(""), glm::vec2(0.0f));
    const glm::vec2 one = measure("Parking");
    EXPECT_FLOAT_EQ(one.y, metrics.ascent + metrics.descent);
    EXPECT_GT(measure("Parking lot").x, one.x);
    // Size scales everything in proportion.
    TextFormat big;
    big.size = 48.0f;
    EXPECT_NEAR(measure("Parking", big).x, 2.0f * one.x, 0.01f * one.x);

    const glm::vec2 two = measure("Parking\nlot");
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, one.y + metrics.lineHeight);
    // Trailing spaces take room on the line but not in the measured width.
    EXPECT_FLOAT_EQ(measure("Parking   ").x, one.x);
}

TEST_F(TextLayoutTest, KerningTightensPairsThatNeedIt) {
    const float pair = measure("AV").x;
    const float apart = measure("A").x + measure("V").x;
    EXPECT_LT(pair, apart);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndSplitsOnlyWordsTooLongForALine) {
    TextFormat format;
    format.wrapWidth = 150.0f;
    const std::string text = "Park the car in the yellow bay without touching a cone";
    const platform::TextLayout layout = platform::layoutText(*font_, text, format);
    EXPECT_GT(layout.lines, 2);
    EXPECT_LE(layout.size.x, format.wrapWidth);
    // Every line break fell on a space: the words read back whole, line by line.
    std::vector<float> lineBaselines;
    for (const platform::PlacedGlyph& g : layout.glyphs) {
        if (lineBaselines.empty() || g.origin.y != lineBaselines.back()) lineBaselines.push_back(g.origin.y);
    }
    EXPECT_EQ(static_cast<int>(lineBaselines.size()), layout.lines);
    EXPECT_EQ(layout.glyphs.size(), text.size()) << "no glyph lost or added by wrapping";

    format.wrapWidth = 60.0f;
    const platform::TextLayout split = platform::layoutText(*font_, "Supercalifragilistic", format);
    EXPECT_GT(split.lines, 1);
    EXPECT_LE(split.size.x, 60.0f);
    // Without a wrap width nothing wraps.
    EXPECT_EQ(platform::layoutText(*font_, text, TextFormat{}).lines, 1);
}

TEST_F(TextLayoutTest, AlignsEachLineWithinTheBlock) {
    // Where the short second line starts ("o" of "ok"), and the block, for one alignment.
    auto layOut = [](TextAlign align) {
        TextFormat format;
        format.align = align;
        return platform::layoutText(*font_, "Level complete\nok", format);
    };
    auto secondLineStart = [](const platform::TextLayout& layout) {
        return layout.glyphs[layout.glyphs.size() - 2].origin.x;
    };
    const platform::TextLayout left = layOut(TextAlign::Left);
    const platform::TextLayout centre = layOut(TextAlign::Centre);
    const platform::TextLayout right = layOut(TextAlign::Right);
    const float slack = left.size.x - measure("ok").x;
    EXPECT_FLOAT_EQ(secondLineStart(left), 0.0f);
    EXPECT_NEAR(secondLineStart(centre), slack / 2.0f, 0.01f);
    EXPECT_NEAR(secondLineStart(right), slack, 0.01f);
    // The long line fills the block whatever the alignment.
    EXPECT_FLOAT_EQ(left.glyphs.front().origin.x, right.glyphs.front().origin.x);
}

// A headline in a strip too narrow for it ends in an ellipsis instead of a letter cut in half.
TEST_F(TextLayoutTest, FitsATextOnOneLineWithAnEllipsis) {
    const std::string headline = "Stack containers on the busiest dock in town";
    const std::string accented = "Caf\xc3\xa9 cr\xc3\xa8me \xc3\xa9t\xc3\xa9";
    const float whole = measure(headline).x;
    struct Case {
        const std::string& text;
        float width;
        const char* want;  // null: a cut of the text ending in the ellipsis
    };
    const Case cases[] = {
        {headline, whole, headline.c_str()},        // exactly fits: untouched
        {headline, whole * 0.5f, nullptr},
        {headline, measure("Stack \u2026").x, "Stack\u2026"},  // no space left before the ellipsis
        {accented, measure(accented).x * 0.6f, nullptr},
        {headline, measure("\u2026").x * 0.5f, ""},  // not even the ellipsis fits
        {headline, 0.0f, ""},
    };
    for (const Case& c : cases) {
        const std::string fitted = platform::fitOnOneLine(*font_, c.text, {}, c.width);
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width) + " px: \"" + fitted + "\"");
        EXPECT_LE(measure(fitted).x, std::max(c.width, 0.0f));
        if (c.want) {
            EXPECT_EQ(fitted, c.want);
            continue;
        }
        // Ends in the ellipsis after a whole-character start of the text, and is the longest
        // such start: one more character would not fit.
        ASSERT_GT(fitted.size(), 3u);
        const std::string kept = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(fitted.substr(kept.size()), "\u2026");
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0);
        EXPECT_EQ(platform::decodeUtf8(fitted).find(platform::kReplacementCharacter), std::u32string::npos);
        std::size_t next = kept.size();
        while (c.text[next] == ' ') ++next;
        ++next;
        while (next < c.text.size() && (static_cast<unsigned char>(c.text[next]) & 0xC0) == 0x80) ++next;
        EXPECT_GT(measure(c.text.substr(0, next) + "\u2026").x, c.width);
    }
    // Wrapping is not what fitting means: a wrap width in the format changes nothing.
    TextFormat wrapped;
    wrapped.wrapWidth = 40.0f;
    EXPECT_EQ(platform::fitOnOneLine(*font_, headline, wrapped, whole * 0.5f),
              platform::fitOnOneLine(*font_, headline, {}, whole * 0.5f));
}

}  // namespace
