#pragma once
// The window and its OpenGL context. Everything else in render/ draws into the context that was
// created last; GL objects (meshes, textures, fonts' atlases, renderers) must be destroyed before
// their context. The frame flows: clear -> Renderer3D -> Renderer2D -> readPixels (optional) ->
// present.
//
// Only the OpenGL 3.3 core features that OpenGL ES 3.0 also has are used, so a phone port can
// create an ES 3 context instead; a desktop that offers no 3.3 core context gets ES 3 here too.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/image.h"
#include "platform/render/render_result.h"

struct SDL_Window;

namespace platform {

/// How the window and context are made; the defaults suit a desktop run.
struct ContextOptions {
    /// Window title (UTF-8).
    std::string title = "Carpark";
    /// Window size in screen coordinates; the drawable may be larger on high-DPI screens. >= 1.
    int width = 1280;
    /// Window height in screen coordinates. >= 1.
    int height = 720;
    /// The user may resize the window.
    bool resizable = true;
    /// Start in desktop fullscreen.
    bool fullscreen = false;
    /// Wait for the display's vertical blank when presenting (ignored where unsupported).
    bool vsync = true;
    /// Use SDL's offscreen video driver: no window system needed (tests, screenshots, headless).
    /// Setting SDL_VIDEODRIVER=offscreen in the environment has the same effect.
    bool offscreen = false;
    /// Multisample anti-aliasing samples per pixel (0 = off); falls back to off where unsupported.
    /// -1 = automatic: 4 on a GPU, off on a software rasteriser (llvmpipe), where it costs about
    /// as much as the rest of the frame.
    int msaaSamples = -1;
};

/// True when `renderer` (a GL_RENDERER string) names a rasteriser that runs on the CPU
/// (llvmpipe, softpipe, SwiftShader): there multisampling costs about as much as the rest of
/// the frame, and work reaches its threads only at a flush.
bool isSoftwareRasteriser(const std::string& renderer);

class GraphicsContext {
  public:
    /// Starts SDL video, opens the window and makes its GL context current; fails with a message
    /// naming the step and SDL's reason (no display, no GL 3.3 / ES 3 driver, bad options).
    static Created<GraphicsContext> create(const ContextOptions& options);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    /// Size of the drawable in pixels (the UI's and the renderers' coordinate space).
    glm::ivec2 drawableSize() const;
    /// Size of the window in screen coordinates (what mouse events report).
    glm::ivec2 windowSize() const;
    /// Switches desktop fullscreen on or off; the drawable size follows on the next query.
    RenderStatus setFullscreen(bool on);
    /// True while the window is fullscreen.
    bool fullscreen() const;

    /// Sets the viewport to the whole drawable and clears colour (sRGB 0..1), depth and stencil.
    void clear(glm::vec4 colour);
    /// The back buffer as it is now (call before present), top row first.
    Image readPixels() const;
    /// Waits until the GPU has finished every command issued so far.
    void finish();
    /// Shows the frame (swaps buffers); the back buffer's content is undefined afterwards.
    void present();

    /// The SDL window, for the input and device layers; owned by this context.
    SDL_Window* window() const { return window_; }
    /// The GL renderer's name (GL_RENDERER), e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& rendererName() const { return rendererName_; }
    /// True when the context is OpenGL ES rather than desktop OpenGL.
    bool isGles() const { return gles_; }
    /// Multisample samples per pixel actually obtained (0 = none).
    int samples() const { return samples_; }

  private:
    GraphicsContext() = default;
    // Opens window and context with `samples` (0 = none), best flavour first; false with
    // `reason` set when no flavour works.
    bool open(const ContextOptions& options, int samples, std::string& reason);
    void close();

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::string rendererName_;
    bool gles_ = false;
    int samples_ = 0;
};

}  // namespace platform
