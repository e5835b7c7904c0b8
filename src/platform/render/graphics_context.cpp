/*
 * Opens an SDL window with a GL context and offers the operations that act on the window as a
 * whole: sizes, fullscreen, clearing, reading back and presenting. create() starts SDL video, then
 * has open() walk a list of context flavours until one works, and may close and reopen with
 * multisampling once the renderer's name is known. The object holds one count on SDL's video
 * subsystem, which its destructor gives back after the context and window are gone.
 */
#include "platform/render/graphics_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <utility>

namespace platform {
namespace {

// One attempt at a context flavour: desktop 3.3 core or ES 3.0, with or without multisampling.
struct Attempt {
    bool gles;
    int samples;
};

void setAttributes(const Attempt& attempt) {
    // SDL keeps these attributes globally and applies them to windows created later, so values
    // left by the previous attempt are cleared first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        attempt.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}

// Multisampling asked for by "automatic".
constexpr int kAutomaticSamples = 4;

bool usingOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL reports a null driver name while video is not running, and strcmp must not receive that.
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

// Looks for the name anywhere in the string, since drivers add details around it, as in "llvmpipe
// (LLVM ...)". Case matters, and an empty renderer name counts as hardware.
bool isSoftwareRasteriser(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

Created<GraphicsContext> GraphicsContext::create(const ContextOptions& options) {
    if (options.width < 1 || options.height < 1) {
        return Created<GraphicsContext>::failure("cannot open a window of " + std::to_string(options.width) +
                                                 "x" + std::to_string(options.height) + " points");
    }
    // SDL reads the driver hint only when video starts, so it is set only if this call is the one
    // starting it. SDL_InitSubSystem counts its users; when video is already up, the call just
    // adds one for the destructor to release.
    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (options.offscreen && !videoWasUp) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint only picks the driver at start-up; a later window in this process may want another.
    if (options.offscreen && !videoWasUp) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        return Created<GraphicsContext>::failure(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // Built only after video has started, so from here on an early return runs the destructor,
    // which gives back the count taken above. The earlier failure returns have no count to give
    // back.
    std::unique_ptr<GraphicsContext> context(new GraphicsContext());
    if (options.offscreen && !usingOffscreenDriver()) {
        // Video was started earlier with a real driver; mixing drivers in one process is not possible.
        return Created<GraphicsContext>::failure(
            std::string("cannot go offscreen: SDL video already runs on '") + SDL_GetCurrentVideoDriver() +
            "'");
    }

    // Automatic multisampling looks at the renderer first, so a software one never pays for it.
    const bool automatic = options.msaaSamples < 0;
    std::string reason;
    if (!context->open(options, automatic ? 0 : options.msaaSamples, reason)) {
        return Created<GraphicsContext>::failure(
            "cannot create an OpenGL 3.3 core or ES 3.0 context on video driver '" +
            std::string(SDL_GetCurrentVideoDriver()) + "' (" + reason + ")");
    }
    // The sample count is fixed when the window and context are created, so changing it means
    // opening both again. With msaaSamples = -1, a hardware renderer goes through open with 0,
    // close, then open with 4; a software one stays with the first.
    if (automatic && !isSoftwareRasteriser(context->rendererName_)) {
        context->close();
        if (!context->open(options, kAutomaticSamples, reason)) {
            return Created<GraphicsContext>::failure("cannot reopen the GL context with multisampling (" +
                                                     reason + ")");
        }
    }
    // epoxy encodes the version as major * 10 + minor, so 3.3 is 33 and ES 3.0 is 30.
    const int version = epoxy_gl_version();
    if (version < (context->gles_ ? 30 : 33)) {
        return Created<GraphicsContext>::failure(
            "the GL driver offers version " + std::to_string(version / 10) + "." +
            std::to_string(version % 10) + ", 3.3 core or ES 3.0 is needed");
    }
    // The swap interval belongs to the current context, so it is set after any reopening.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return Created<GraphicsContext>{std::move(context), {}};
}

// On success the members describe the new window and its context, which SDL has made current. On
// failure `reason` holds the last attempt's error, and the failed attempts have left no window
// behind.
bool GraphicsContext::open(const ContextOptions& options, int samples, std::string& reason) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Best first: desktop GL with the asked-for multisampling, then without it, then ES 3.
    const Attempt attempts[] = {{false, samples}, {false, 0}, {true, samples}, {true, 0}};
    for (const Attempt& attempt : attempts) {
        if (attempt.samples != 0 && samples == 0) continue;
        setAttributes(attempt);
        // The window's pixel format follows the attributes set just before, so a new attempt needs
        // a new window, not only a new context.
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window == nullptr) {
            reason = std::string("window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext gl = SDL_GL_CreateContext(window);
        if (gl == nullptr) {
            reason = std::string("GL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        window_ = window;
        glContext_ = gl;
        gles_ = attempt.gles;
        // The driver may grant a different sample count from the one requested, so the actual one
        // is read back.
        GLint obtained = 0;
        glGetIntegerv(GL_SAMPLES, &obtained);
        samples_ = obtained;
        const GLubyte* name = glGetString(GL_RENDERER);
        rendererName_ = name != nullptr ? reinterpret_cast<const char*>(name) : "";
        return true;
    }
    return false;
}

void GraphicsContext::close() {
    // The context goes before the window it was created for.
    if (glContext_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // Nulling both makes a repeated call do nothing. That happens when create() closes for a
    // reopening that then fails, and the destructor closes again.
    glContext_ = nullptr;
    window_ = nullptr;
}

GraphicsContext::~GraphicsContext() {
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured in pixels, which the high-DPI flag can make larger than windowSize(): an 800x600 window
// on a 2x display gives 1600x1200. Viewports and pixel reads need this size.
glm::ivec2 GraphicsContext::drawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GraphicsContext::windowSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

RenderStatus GraphicsContext::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return RenderStatus::failure(std::string("cannot change fullscreen: ") + SDL_GetError());
    }
    return {};
}

bool GraphicsContext::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void GraphicsContext::clear(glm::vec4 colour) {
    const glm::ivec2 size = drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor test and the depth and colour write masks, so settings left by
    // earlier drawing would keep parts of those buffers from being cleared. The changes stay in
    // force afterwards.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Image GraphicsContext::readPixels() const {
    const glm::ivec2 size = drawableSize();
    Image image = Image::filled(size.x, size.y, {0, 0, 0, 0});
    if (!image.valid()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Reads the frame drawn but not yet shown. A swap leaves the back buffer's contents undefined,
    // so a capture belongs before present().
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; images run top to bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // Output row y comes from GL row size.y - 1 - y: with a height of 3, rows 0, 1, 2 are
        // filled from 2, 1, 0.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row);
    }
    return image;
}

// Blocks until the GL commands issued so far have completed, whereas present() may return with
// work still queued.
void GraphicsContext::finish() {
    glFinish();
}

void GraphicsContext::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
