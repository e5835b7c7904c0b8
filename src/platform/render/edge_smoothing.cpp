/*
 * Smooths edges by having the scene drawn into an offscreen target and then filtering it onto the
 * default framebuffer with one full-screen pass. Each frame needs bindTarget() first, then the
 * scene's draws, then resolve(), which reads the colour image and size that the last successful
 * bindTarget() left. The textures and framebuffer are kept between frames and rebuilt when the
 * size changes.
 */
#include "platform/render/edge_smoothing.h"

#include <string>

namespace platform {
namespace {

// Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle large enough to contain
// the whole -1..1 clip square, so there is no diagonal seam as with two triangles.
const char* const kVertex = R"(
void main() {
    // Three vertices covering the screen, no buffers needed.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The luma of the four side neighbours gives the gradient; the pixel is blended with the two
// neighbours that lie along the edge (at right angles to the gradient), half and half with
// itself, so a stair-step becomes a ramp while a straight edge stays sharp. Pixels in a
// neighbourhood flatter than the threshold are kept as they are. Five unfiltered reads a
// pixel, the cheapest kind on a software rasteriser, and no branches (it runs both sides).
const char* const kFragment = R"(
uniform sampler2D uFrame;
layout(location = 0) out vec4 fragColour;

const float kEdgeMin = 1.0 / 24.0;
const float kEdgeShare = 1.0 / 8.0;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec3 centre = texelFetch(uFrame, at, 0).rgb;
    // Clamped: a read outside the image is undefined (black on some drivers).
    vec3 n = texelFetch(uFrame, min(at + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uFrame, max(at - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uFrame, min(at + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uFrame, max(at - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lc = luma(centre), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
    float low = min(lc, min(min(ln, ls), min(le, lw)));
    float high = max(lc, max(max(ln, ls), max(le, lw)));
    float edge = clamp((high - low) / max(kEdgeMin, high * kEdgeShare) - 1.0, 0.0, 1.0);
    vec2 gradient = vec2(le - lw, ln - ls);
    float g2 = dot(gradient, gradient);
    // Weights along the edge: the share of the tangent on each axis (1 = all along x).
    float alongX = g2 > 1e-8 ? gradient.y * gradient.y / g2 : 0.5;
    vec3 blend = centre * 0.5 + 0.25 * (alongX * (e + w) + (1.0 - alongX) * (n + s));
    fragColour = vec4(mix(centre, blend, edge), 1.0);
}
)";

}  // namespace

Created<EdgeSmoothing> EdgeSmoothing::create() {
    Created<gl::Program> built = gl::Program::build("edge smoothing", kVertex, kFragment);
    if (!built) return Created<EdgeSmoothing>::failure(built.error);
    std::unique_ptr<EdgeSmoothing> pass(new EdgeSmoothing());
    // The location is looked up before the next line moves the program out of built.
    pass->frame_ = built.object->uniform("uFrame");
    pass->program_ = std::move(built.object);
    return Created<EdgeSmoothing>{std::move(pass), {}};
}

RenderStatus EdgeSmoothing::bindTarget(glm::ivec2 size) {
    // The framebuffer test covers the first call and a call after a failed attempt, when there is
    // nothing to reuse.
    if (size != size_ || framebuffer_.get() == 0) {
        colour_ = gl::makeTexture();
        glBindTexture(GL_TEXTURE_2D, colour_.get());
        // Only level 0 gets storage, so the minifying filter must be one without mipmaps; the
        // default one would leave the texture incomplete and unreadable for the shader. The null
        // data leaves the pixels undefined until the scene clears or covers them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Bilinear reads between pixels are what blends along an edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        depth_ = gl::makeTexture();
        glBindTexture(GL_TEXTURE_2D, depth_.get());
        // Depth and stencil share one 32-bit texel, which is why a single texture serves the
        // combined attachment point below.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, size.x, size.y, 0, GL_DEPTH_STENCIL,
                     GL_UNSIGNED_INT_24_8, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        framebuffer_ = gl::makeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
        // The check looks at the bound framebuffer, so it has to come before the unbinding; the
        // result is kept for the message.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            // Everything is released and the size zeroed, so a later call starts afresh even when
            // it asks for the same size.
            colour_.reset();
            depth_.reset();
            framebuffer_.reset();
            size_ = {0, 0};
            return RenderStatus::failure("edge smoothing target of " + std::to_string(size.x) + "x" +
                                         std::to_string(size.y) + " is not supported (status " +
                                         std::to_string(status) + ")");
        }
        size_ = size;
    }
    // Needed on reuse as well, because resolve() leaves the default framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    return {};
}

void EdgeSmoothing::resolve(GLuint emptyVertexArray) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The shader uses its window position directly as a texel index, so one target pixel lands on
    // one drawable pixel, counted from the corner.
    glViewport(0, 0, size_.x, size_.y);
    // glClear obeys the depth mask; if the scene left depth writes off, the depth clear below
    // would do nothing.
    glDepthMask(GL_TRUE);
    // Colour needs no clear, as the triangle overwrites each pixel in the viewport.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // With depth test, blending and culling off, no state left by the scene can reject the
    // triangle or mix it with old colour.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_->use();
    // The sampler holds a texture unit's index, 0 for the GL_TEXTURE0 made active next. It is set
    // after use() because the call names no program.
    gl::Program::set(frame_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    // The vertex shader reads no attributes, but a core profile still requires a bound vertex
    // array for drawing.
    glBindVertexArray(emptyVertexArray);
    // How far a pixel is blended follows its contrast: with luma from 0.65 to 0.8 the threshold is
    // max(1/24, 0.8/8) = 0.1, and 0.15 / 0.1 - 1 gives an edge of 0.5, half way to the blended
    // colour. From a range of 0.2 up it is blended fully.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Unbound so that the next scene does not draw into a texture that is still bound for reading.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace platform
