#pragma once
// A busy game frame for the render benchmarks: 500 props (boxes, cylinders, bevelled boxes)
// spread over a car park in view of the camera, a ground plane, and a HUD of 50 elements.

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/font.h"
#include "platform/render/graphics_context.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/renderer_3d.h"

namespace render_bench {

/// What a frame contains and how it is finished.
struct FrameSettings {
    /// Shadow map side in texels; 0 = shadows off.
    int shadowMap = 1024;
    /// Draw the 3D scene.
    bool scene = true;
    /// Draw the 50 HUD elements.
    bool hud = true;
    /// Read the frame back into memory after drawing (as a screenshot does).
    bool readBack = false;
    /// How many of the props move every frame (cars driving about); the rest stand still.
    int moving = 20;
};

/// The context, renderers, meshes and fonts for the benchmark frame.
class BenchFrame {
  public:
    /// Opens an offscreen 1280x720 context with `msaaSamples` (-1 = the context's automatic
    /// choice) and uploads everything; on failure `error()` says why and draw() does nothing.
    explicit BenchFrame(int msaaSamples);
    ~BenchFrame();

    /// Draws one frame and waits for the GPU to finish it.
    void draw(const FrameSettings& settings);
    /// The last frame drawn (to look at what is being measured).
    platform::Image capture() const;
    /// Why the frame could not be set up; empty when it can draw.
    const std::string& error() const { return error_; }
    /// Samples per pixel actually obtained.
    int samples() const { return context_ ? context_->samples() : 0; }

  private:
    struct Prop {
        platform::MeshHandle mesh;
        glm::mat4 model;
        glm::vec4 colour;
    };

    std::unique_ptr<platform::GraphicsContext> context_;
    std::unique_ptr<platform::Renderer3D> scene_;
    std::unique_ptr<platform::Renderer2D> ui_;
    std::unique_ptr<platform::Font> font_;
    platform::MeshHandle ground_;
    std::vector<Prop> props_;
    std::string error_;
    int frame_ = 0;
};

}  // namespace render_bench
