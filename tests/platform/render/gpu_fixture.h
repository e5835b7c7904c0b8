#pragma once
// One offscreen GL context per test suite (no display needed: SDL's offscreen driver), with a 3D
// and a 2D renderer and the game's fonts. If the context cannot be made every test fails with
// the reason, so a machine without GL shows up as red, not as silently skipped.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/graphics_context.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/renderer_3d.h"

namespace render_test {

inline const std::filesystem::path kAssets = CARPARK_ASSETS_DIR;
inline const std::filesystem::path kOutput = CARPARK_TEST_OUTPUT_DIR;

/// Everything a drawing test needs, made once per suite.
struct Gpu {
    std::unique_ptr<platform::GraphicsContext> context;
    std::unique_ptr<platform::Renderer3D> scene;
    std::unique_ptr<platform::Renderer2D> ui;
    std::unique_ptr<platform::Font> regular;
    std::unique_ptr<platform::Font> bold;
    std::string error;  // why the above could not be made

    static std::unique_ptr<Gpu> make(int width, int height, int msaaSamples = -1) {
        // Before SDL starts: no display server, no sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto gpu = std::make_unique<Gpu>();
        platform::ContextOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.width = width;
        options.height = height;
        options.msaaSamples = msaaSamples;
        auto context = platform::GraphicsContext::create(options);
        if (!context) return gpu->fail("GL context: " + context.error);
        gpu->context = std::move(context.object);
        auto scene = platform::Renderer3D::create();
        if (!scene) return gpu->fail(scene.error);
        gpu->scene = std::move(scene.object);
        auto ui = platform::Renderer2D::create();
        if (!ui) return gpu->fail(ui.error);
        gpu->ui = std::move(ui.object);
        auto regular = platform::Font::load(kAssets / "fonts" / "DejaVuSans.ttf");
        auto bold = platform::Font::load(kAssets / "fonts" / "DejaVuSans-Bold.ttf");
        if (!regular || !bold) return gpu->fail(regular.error + bold.error);
        gpu->regular = std::move(regular.object);
        gpu->bold = std::move(bold.object);
        return gpu;
    }

    glm::ivec2 size() const { return context->drawableSize(); }

  private:
    std::unique_ptr<Gpu> fail(std::string why) {
        auto failed = std::make_unique<Gpu>();
        failed->error = std::move(why);
        // GL objects go before their context.
        ui.reset();
        scene.reset();
        context.reset();
        return failed;
    }
};

/// Base for suites drawing at Width x Height pixels with `Samples` multisampling (-1 = auto).
template <int Width, int Height, int Samples = -1>
class GpuTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { gpu_ = Gpu::make(Width, Height, Samples).release(); }
    static void TearDownTestSuite() {
        delete gpu_;
        gpu_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(gpu_, nullptr);
        ASSERT_TRUE(gpu_->context && gpu_->scene && gpu_->ui) << "cannot draw: " << gpu_->error;
    }

    static Gpu* gpu_;
};

template <int Width, int Height, int Samples>
Gpu* GpuTest<Width, Height, Samples>::gpu_ = nullptr;

/// Perceived brightness of a pixel, 0..255.
inline float luma(glm::u8vec4 p) {
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

/// True when every colour channel of `actual` is within `tolerance` of `expected` (0..1 sRGB).
inline bool near(glm::u8vec4 actual, glm::vec3 expected, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        const int want = static_cast<int>(expected[c] * 255.0f + 0.5f);
        if (std::abs(static_cast<int>(actual[c]) - want) > tolerance) return false;
    }
    return true;
}

/// Readable pixel for failure messages.
inline std::string show(glm::u8vec4 p) {
    std::string text = "(";
    for (int c = 0; c < 4; ++c) {
        text += std::to_string(p[c]);
        text += c < 3 ? ", " : ")";
    }
    return text;
}

}  // namespace render_test
