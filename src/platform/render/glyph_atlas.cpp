#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/font_face.h"

namespace platform {
namespace {

constexpr int kPageSide = 1024;
// Texel value on the outline; the field rises inside and falls outside.
constexpr unsigned char kEdgeValue = 128;
// Threads that make a frame's new fields, this one included.
constexpr std::size_t kMaxThreads = 8;

// Sets every texel of a page to 0, the gutter's value, by drawing rather than by uploading a
// blank megabyte: the GPU clears in a fraction of the time. Leaves GL's bindings as it found them.
void clearPage(GLuint texture) {
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    GLfloat clearColour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const gl::Framebuffer target = gl::makeFramebuffer();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.get());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pixelSize)
    : pixelSize_(std::clamp(pixelSize, 4, 256)),
      // Enough reach for outlines up to about a sixth of the size, and never under 4 px.
      reach_(std::max(4.0f, std::ceil(static_cast<float>(pixelSize_) / 6.0f))) {}

const AtlasGlyph& GlyphAtlas::glyph(const Font& font, int glyph) {
    if (auto found = glyphs_.find(glyph); found != glyphs_.end()) return found->second;
    AtlasGlyph entry;
    // The field's box as stb_truetype makes it: the glyph's pixel box, padded by the reach.
    const float scale = font.scale(static_cast<float>(pixelSize_));
    const int padding = static_cast<int>(reach_);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font.face().info, glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0 + 2 * padding, h = y1 - y0 + 2 * padding;
    if (x0 != x1 && y0 != y1 && w + 2 <= kPageSide && h + 2 <= kPageSide) {
        int page = 0;
        const glm::ivec2 at = place(w, h, page);
        entry.visible = true;
        entry.page = page;
        entry.uvMin = glm::vec2(at) / static_cast<float>(kPageSide);
        entry.uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kPageSide);
        entry.offset = glm::vec2(static_cast<float>(x0 - padding), static_cast<float>(y0 - padding));
        entry.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
        unfinished_.push_back({&font, glyph, page, at, {w, h}});
    }
    return glyphs_.emplace(glyph, entry).first->second;
}

void GlyphAtlas::makeField(Unfinished& u) const {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    u.field = stbtt_GetGlyphSDF(&u.font->face().info, u.font->scale(static_cast<float>(pixelSize_)), u.glyph,
                                static_cast<int>(reach_), kEdgeValue, static_cast<float>(kEdgeValue) / reach_, &w,
                                &h, &xoff, &yoff);
    // The place was made for the box computed the same way; anything else is not uploaded.
    if (u.field != nullptr && glm::ivec2(w, h) != u.size) {
        stbtt_FreeSDF(u.field, nullptr);
        u.field = nullptr;
    }
}

void GlyphAtlas::uploadFields() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (Unfinished& u : unfinished_) {
        if (u.field == nullptr) continue;
        glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(u.page)].texture.get());
        glTexSubImage2D(GL_TEXTURE_2D, 0, u.at.x, u.at.y, u.size.x, u.size.y, GL_RED, GL_UNSIGNED_BYTE, u.field);
        stbtt_FreeSDF(u.field, nullptr);
    }
    unfinished_.clear();
}

void GlyphAtlas::finishFields(const std::vector<GlyphAtlas*>& atlases) {
    std::vector<std::pair<const GlyphAtlas*, Unfinished*>> jobs;
    for (GlyphAtlas* atlas : atlases)
        for (Unfinished& u : atlas->unfinished_) jobs.emplace_back(atlas, &u);
    // Each job writes only its own field, so the workers share nothing but the next job's index.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i].first->makeField(*jobs[i].second);
    };
    const std::size_t helpers = std::min<std::size_t>({jobs.size(), kMaxThreads, std::thread::hardware_concurrency()});
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one do the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
    for (GlyphAtlas* atlas : atlases) atlas->uploadFields();
}

glm::ivec2 GlyphAtlas::place(int w, int h, int& page) {
    // Shelf packing with a one-texel gutter so linear filtering never reads a neighbour.
    if (!pages_.empty()) {
        Page& last = pages_.back();
        if (last.shelfX + w + 1 > kPageSide) {
            last.shelfY += last.shelfHeight + 1;
            last.shelfX = 0;
            last.shelfHeight = 0;
        }
    }
    if (pages_.empty() || pages_.back().shelfY + h + 1 > kPageSide) {
        Page fresh;
        fresh.texture = gl::makeTexture();
        glBindTexture(GL_TEXTURE_2D, fresh.texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSide, kPageSide, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        clearPage(fresh.texture.get());
        pages_.push_back(std::move(fresh));
    }
    page = static_cast<int>(pages_.size()) - 1;
    Page& target = pages_.back();
    const glm::ivec2 at(target.shelfX + 1, target.shelfY + 1);
    target.shelfX += w + 1;
    target.shelfHeight = std::max(target.shelfHeight, h + 1);
    return at;
}

}  // namespace platform
