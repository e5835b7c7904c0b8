#include "platform/render/renderer_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/renderer_2d_resources.h"
#include "platform/render/ui_shaders.h"

namespace platform {
namespace {

const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// How many calls back a quad may move to join one of its kind.
constexpr std::size_t kBatchLookBack = 16;

// Half the side, pixels, a box's plain middle needs before it is worth quads of its own.
constexpr float kPlainInsideMin = 12.0f;

}  // namespace

Created<Renderer2D> Renderer2D::create() {
    std::unique_ptr<Renderer2D> renderer(new Renderer2D());
    renderer->gpu_ = std::make_unique<Resources>();
    Resources& g = *renderer->gpu_;
    g.vertexArray = gl::makeVertexArray();
    g.vertices = gl::makeBuffer();
    g.indices = gl::makeBuffer();

    glBindVertexArray(g.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    const struct {
        GLint size;
        std::size_t offset;
    } attributes[] = {{2, offsetof(Vertex, position)},   {2, offsetof(Vertex, uv)},
                      {2, offsetof(Vertex, local)},      {4, offsetof(Vertex, fill)},
                      {4, offsetof(Vertex, fillBottom)}, {4, offsetof(Vertex, edge)},
                      {4, offsetof(Vertex, shape)},      {4, offsetof(Vertex, kind)},
                      {4, offsetof(Vertex, shadow)},     {4, offsetof(Vertex, shadowColour)}};
    for (GLuint location = 0; location < std::size(attributes); ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attributes[location].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              byteOffset(attributes[location].offset));
    }
    glBindVertexArray(0);
    return Created<Renderer2D>{std::move(renderer), {}};
}

Renderer2D::~Renderer2D() = default;

RenderStatus Renderer2D::compileProgram(UiProgram kind) {
    Resources::Program& p = gpu_->programs[static_cast<std::size_t>(kind)];
    if (p.program || !p.error.empty()) return RenderStatus{p.error};
    const char* const defines[] = {"", "#define IMAGE\n", "#define GLYPH\n", "#define FLAT\n", "#define SOLID\n"};
    const char* const labels[] = {"ui shape", "ui image", "ui text", "ui plain box", "ui solid box"};
    const auto i = static_cast<std::size_t>(kind);
    Created<gl::Program> program = gl::Program::build(labels[i], shaders::kUiVertex, shaders::kUiFragment, defines[i]);
    if (!program) return RenderStatus::failure(p.error = "the UI renderer cannot draw: " + program.error);
    p.program = std::move(program.object);
    p.viewport = p.program->uniform("uViewport");
    p.texture = p.program->uniform("uTexture");
    return {};
}

RenderStatus Renderer2D::compileNextProgram() {
    // The loading screen's boxes and text first, then pictures.
    for (UiProgram kind : {UiProgram::Solid, UiProgram::Flat, UiProgram::Shape, UiProgram::Glyph, UiProgram::Image}) {
        const Resources::Program& p = gpu_->programs[static_cast<std::size_t>(kind)];
        if (!p.program && p.error.empty()) return compileProgram(kind);
    }
    return {};
}

void Renderer2D::begin(glm::ivec2 drawableSize) {
    drawableSize_ = glm::max(drawableSize, glm::ivec2(0));
    batches_.clear();
    clips_.clear();
    stats_ = FrameStats2D{};
}

void Renderer2D::drawRect(const ScreenRect& rect, const RectStyle& style) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    QuadParams quad;
    quad.rect = rect;
    quad.rotation = style.rotation;
    quad.fill = style.fill;
    quad.fillBottom = style.fillBottom.value_or(style.fill);
    const float border = std::max(style.borderWidth, 0.0f);
    // Without a border the edge colour must match the fill, or it would tint the anti-aliasing.
    quad.edge = border > 0.0f ? style.borderColour : style.fill;
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    quad.shape = {rect.width * 0.5f, rect.height * 0.5f, radius, 0.0f};
    quad.kind = {0.0f, 0.0f, 0.0f, border};
    quad.pad = 1.0f;
    const bool shadowed = style.shadow.colour.a > 0.0f;
    // Dims, bars and backdrops are plain boxes: the flat program gives them the same edge and
    // gradient without paying the rounded box's distance, border and shadow on every pixel.
    if (radius <= 0.0f && border <= 0.0f && !shadowed) {
        quad.program = UiProgram::Flat;
        // On whole pixels and unturned, its edge covers whole pixels: no ramp, no padding.
        const auto whole = [](float v) { return v == std::round(v); };
        if (style.rotation == 0.0f && whole(rect.x) && whole(rect.y) && whole(rect.x + rect.width) &&
            whole(rect.y + rect.height)) {
            quad.program = UiProgram::Solid;
            quad.pad = 0.0f;
        }
    }
    if (shadowed) {
        const float blur = std::max(style.shadow.blur, 0.0f);
        quad.shadow = {style.shadow.offset.x, style.shadow.offset.y, blur, 0.0f};
        quad.shadowColour = style.shadow.colour;
        // The quad grows to hold the shadow; the shader draws both in one pass.
        quad.pad += std::max(std::abs(style.shadow.offset.x), std::abs(style.shadow.offset.y)) + blur;
    }
    if (quad.program == UiProgram::Shape) {
        addBoxQuads(quad, std::max(radius, border) + 1.0f, !shadowed || std::min(quad.fill.a, quad.fillBottom.a) >= 1.0f);
    } else {
        addQuad(quad);
    }
}

void Renderer2D::addBoxQuads(const QuadParams& box, float inset, bool plainInside) {
    // Inside `inset` pixels from the edge a box is its fill (or gradient) and nothing else:
    // past its corners, its border and its edge's ramp, and over its shadow where it is opaque.
    // A panel's middle goes to the flat program; the rounded-box maths runs on the ring around
    // it, where they change pixels.
    const glm::vec2 inner = glm::vec2(box.rect.width, box.rect.height) * 0.5f - inset;
    if (!plainInside || inner.x < kPlainInsideMin || inner.y < kPlainInsideMin) {
        addQuad(box);
        return;
    }
    // Three by three cells, so that neighbours share whole edges and a turned box has no seam.
    const glm::vec2 outer = glm::vec2(box.rect.width, box.rect.height) * 0.5f + box.pad;
    const float xs[] = {-outer.x, -inner.x, inner.x, outer.x}, ys[] = {-outer.y, -inner.y, inner.y, outer.y};
    QuadParams part = box;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool middle = row == 1 && column == 1;
            part.program = middle ? UiProgram::Flat : UiProgram::Shape;
            part.span = glm::vec4(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            addQuad(part);
        }
    }
}

void Renderer2D::drawImage(const Texture& texture, const ScreenRect& rect, const ImageStyle& style) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    QuadParams quad;
    quad.rect = rect;
    quad.pad = 1.0f;
    quad.rotation = style.rotation;
    quad.uv = style.uv;
    quad.fill = quad.fillBottom = quad.edge = style.tint;
    quad.shape = {rect.width * 0.5f, rect.height * 0.5f,
                  std::clamp(style.cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f), 0.0f};
    quad.program = UiProgram::Image;
    quad.texture = texture.glName();
    addQuad(quad);
}

void Renderer2D::pushClip(const ScreenRect& rect) {
    ScreenRect clip{rect.x, rect.y, std::max(rect.width, 0.0f), std::max(rect.height, 0.0f)};
    if (!clips_.empty()) {
        // Nested clips only ever shrink the visible area.
        const ScreenRect& outer = clips_.back();
        const float left = std::max(clip.x, outer.x), top = std::max(clip.y, outer.y);
        const float right = std::min(clip.x + clip.width, outer.x + outer.width);
        const float bottom = std::min(clip.y + clip.height, outer.y + outer.height);
        clip = {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
    }
    clips_.push_back(clip);
}

void Renderer2D::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Renderer2D::addQuad(const QuadParams& q) {
    // The scissor box for the current clip, in GL's bottom-up window coordinates.
    glm::ivec4 scissor(0, 0, drawableSize_.x, drawableSize_.y);
    if (!clips_.empty()) {
        const ScreenRect& c = clips_.back();
        const int left = static_cast<int>(std::floor(c.x)),
                  right = static_cast<int>(std::ceil(c.x + c.width));
        const int top = static_cast<int>(std::floor(c.y)),
                  bottom = static_cast<int>(std::ceil(c.y + c.height));
        scissor = {left, drawableSize_.y - bottom, std::max(right - left, 0), std::max(bottom - top, 0)};
    }
    const glm::vec2 half(q.rect.width * 0.5f, q.rect.height * 0.5f);
    const glm::vec2 centre(q.rect.x + half.x, q.rect.y + half.y);
    const float c = std::cos(q.rotation), s = std::sin(q.rotation);
    const glm::vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    // The part of the padded quad emitted, in the shape's own pixels; parts of one shape meet
    // exactly, as their shared corners are the same numbers.
    const glm::vec2 extent = half + glm::vec2(q.pad);
    const glm::vec4 span = q.span.value_or(glm::vec4(-extent, extent));
    Vertex quad[4];
    glm::vec4 bounds(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 local(corners[i].x < 0.0f ? span.x : span.z, corners[i].y < 0.0f ? span.y : span.w);
        // Texture coordinates follow the shape, so the padding samples just past its edge.
        const glm::vec2 t = local / glm::max(half * 2.0f, glm::vec2(1e-6f)) + 0.5f;
        const glm::vec2 uv(q.uv.x + t.x * (q.uv.z - q.uv.x), q.uv.y + t.y * (q.uv.w - q.uv.y));
        const glm::vec2 position = centre + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
        quad[i] = {position, uv,      local,  q.fill,   q.fillBottom,
                   q.edge,   q.shape, q.kind, q.shadow, q.shadowColour};
        bounds = glm::vec4(glm::min(glm::vec2(bounds), position),
                           glm::max(glm::vec2(bounds.z, bounds.w), position));
    }

    // Join the latest call this quad may join without changing what shows: going back past a
    // call is allowed only while the quad overlaps none of that call's quads.
    Batch* target = nullptr;
    const std::size_t lookBack = std::min<std::size_t>(batches_.size(), kBatchLookBack);
    for (std::size_t k = batches_.size(); k > batches_.size() - lookBack; --k) {
        Batch& candidate = batches_[k - 1];
        if (candidate.program == q.program && candidate.scissor == scissor &&
            (q.texture == 0 || candidate.texture == 0 || candidate.texture == q.texture)) {
            target = &candidate;
            break;
        }
        const glm::vec4& b = candidate.bounds;
        if (bounds.x < b.z && b.x < bounds.z && bounds.y < b.w && b.y < bounds.w) break;
    }
    if (target == nullptr) {
        batches_.push_back({q.program, 0, scissor, bounds, {}});
        target = &batches_.back();
    }
    if (q.texture != 0) target->texture = q.texture;
    target->bounds =
        glm::vec4(glm::min(glm::vec2(target->bounds), glm::vec2(bounds)),
                  glm::max(glm::vec2(target->bounds.z, target->bounds.w), glm::vec2(bounds.z, bounds.w)));
    target->vertices.insert(target->vertices.end(), quad, quad + 4);
    ++stats_.quads;
}

void Renderer2D::end() {
    Resources& g = *gpu_;
    // The glyphs new this frame get their texels before anything samples them.
    std::vector<GlyphAtlas*> unfinished;
    for (auto& [key, atlas] : g.atlases)
        if (atlas->hasUnfinished()) unfinished.push_back(atlas.get());
    if (!unfinished.empty()) GlyphAtlas::finishFields(unfinished);
    if (batches_.empty() || drawableSize_.x <= 0 || drawableSize_.y <= 0) return;
    // One upload: the calls' quads one after the other.
    std::vector<Vertex>& vertices = g.upload;
    vertices.clear();
    for (const Batch& batch : batches_)
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    const auto quads = static_cast<std::uint32_t>(vertices.size() / 4);
    glBindVertexArray(g.vertexArray.get());
    if (quads > g.indexedQuads) {
        // Two triangles per quad; grown in steps so the buffer is rarely rebuilt.
        const std::uint32_t capacity = std::max(quads, g.indexedQuads * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(capacity) * 6);
        for (std::uint32_t i = 0; i < capacity; ++i) {
            const std::uint32_t v = i * 4;
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        g.indexedQuads = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize_.x, drawableSize_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // Each program is compiled the first time a frame needs it, unless compiled ahead.
    bool needed[std::tuple_size_v<decltype(g.programs)>] = {};
    for (const Batch& batch : batches_) needed[static_cast<std::size_t>(batch.program)] = true;
    for (std::size_t i = 0; i < g.programs.size(); ++i) {
        if (!needed[i]) continue;
        if (RenderStatus s = compileProgram(static_cast<UiProgram>(i)); !s.ok()) stats_.programError = s.error;
        if (const gl::Program* p = g.programs[i].program.get()) {
            p->use();
            gl::Program::set(g.programs[i].viewport, glm::vec2(drawableSize_));
            gl::Program::set(g.programs[i].texture, 0);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    const gl::Program* bound = nullptr;
    std::size_t firstQuad = 0;
    for (const Batch& batch : batches_) {
        const gl::Program* wanted = g.programs[static_cast<std::size_t>(batch.program)].program.get();
        if (wanted == nullptr) {
            firstQuad += batch.vertices.size() / 4;
            continue;
        }
        if (wanted != bound) wanted->use();
        bound = wanted;
        glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.z, batch.scissor.w);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        const std::size_t count = batch.vertices.size() / 4;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                       byteOffset(firstQuad * 6 * sizeof(std::uint32_t)));
        firstQuad += count;
    }
    stats_.batches = static_cast<int>(batches_.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    batches_.clear();
}

}  // namespace platform
