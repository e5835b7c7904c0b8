/*
 * Builds a fixed scene once and redraws it on request. The constructor opens the context first,
 * because the two renderers are created only when there is one, then uploads the meshes and fills
 * the prop table that draw() walks. A failed set-up leaves its reason in error_, which draw()
 * tests before it touches a renderer. The frame counter is the animation's only clock, so movement
 * depends on frames drawn and not on time passed.
 */
#include "bench_frame.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>

#include "platform/render/mesh_shapes.h"

namespace render_bench {

BenchFrame::BenchFrame(int msaaSamples) {
    // Set before the context is created, because SDL reads its driver choice when it initialises;
    // the 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::ContextOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.msaaSamples = msaaSamples;
    auto context = platform::GraphicsContext::create(options);
    auto scene = context ? platform::Renderer3D::create() : platform::Created<platform::Renderer3D>{};
    auto ui = context ? platform::Renderer2D::create() : platform::Created<platform::Renderer2D>{};
    auto font = platform::Font::load(std::string(CARPARK_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf");
    // Parts that succeed add nothing here, so an empty sum means that no step reported an error.
    // The null checks below catch a part that is absent without a message.
    error_ = context.error + scene.error + ui.error + font.error;
    context_ = std::move(context.object);
    scene_ = std::move(scene.object);
    ui_ = std::move(ui.object);
    font_ = std::move(font.object);
    if (!error_.empty() || !context_ || !scene_ || !ui_ || !font_) {
        if (error_.empty()) error_ = "cannot set up the benchmark frame";
        return;
    }

    ground_ = scene_->addMesh(platform::makePlane({400, 400})).mesh;
    // Shadows and distant props come from simpler stand-ins, as the game's props do: a box for
    // the bevelled box, a six-sided cylinder for the twelve-sided one.
    const platform::MeshData box = platform::makeBox({1, 1, 1});
    const platform::MeshData coarse = platform::makeCylinder(0.5f, 1.0f, 6, platform::Shading::Flat);
    const platform::MeshHandle shapes[] = {
        scene_->addMesh(box).mesh,
        scene_->addMesh(platform::makeCylinder(0.5f, 1.0f, 12, platform::Shading::Flat), {&coarse, &coarse})
            .mesh,
        scene_->addMesh(platform::makeBevelledBox({1, 1, 1}, 0.08f), {&box, &box}).mesh,
    };
    // A 25 x 20 grid over 60 x 48 m, sizes and colours varied so nothing is uniform.
    for (int i = 0; i < 500; ++i) {
        // Prop 499 lands in column 24, row 19, at x = 27.6 and z = -39.6. The rows thus run from z
        // = 6 to -39.6, around the point at z = -16 that draw() looks at.
        const int column = i % 25, row = i / 25;
        const glm::vec3 size(0.6f + 0.1f * (i % 5), 0.5f + 0.15f * (i % 7), 0.6f + 0.1f * (i % 3));
        const glm::mat4 model = glm::scale(
            glm::rotate(
                glm::translate(glm::mat4(1.0f), {column * 2.4f - 30.0f, size.y * 0.5f, row * -2.4f + 6.0f}),
                0.3f * static_cast<float>(i % 11), glm::vec3(0, 1, 0)),
            size);
        // The largest steps give 0.93, 0.95 and 0.88, so no channel passes 1.
        const glm::vec4 colour(0.3f + 0.07f * (i % 10), 0.35f + 0.05f * (i % 13), 0.4f + 0.06f * (i % 9),
                               1.0f);
        props_.push_back({shapes[i % 3], model, colour});
    }
}

platform::Image BenchFrame::capture() const {
    return context_ ? context_->readPixels() : platform::Image{};
}

// The font and the context go afterwards as members, in reverse order of declaration, which leaves
// the context until last.
BenchFrame::~BenchFrame() {
    // GL objects before their context.
    ui_.reset();
    scene_.reset();
}

void BenchFrame::draw(const FrameSettings& settings) {
    if (!error_.empty()) return;
    const glm::ivec2 size = context_->drawableSize();
    if (settings.scene) {
        platform::Environment env;
        env.shadow.enabled = settings.shadowMap > 0;
        env.shadow.mapSize = settings.shadowMap;
        env.shadow.focus = {0, 0, -16};
        // The grid's farthest prop centre is about 38 m from the focus, so the radius takes in the
        // whole grid.
        env.shadow.radius = 40.0f;
        scene_->beginFrame(platform::Camera::lookAt({0, 26, 32}, {0, 0, -16}), env, size);
        platform::DrawOptions flat;
        flat.castsShadow = false;
        scene_->draw(ground_, glm::mat4(1.0f), {0.46f, 0.48f, 0.52f, 1.0f}, flat);
        ++frame_;
        for (std::size_t i = 0; i < props_.size(); ++i) {
            const Prop& p = props_[i];
            if (static_cast<int>(i) < settings.moving) {
                // Sliding to and fro along x, a different phase each.
                const float x = std::sin(0.05f * static_cast<float>(frame_) + static_cast<float>(i));
                // The shift multiplies from the left, so it moves the prop along the world's x
                // whatever its rotation and scale. It starts from the stored model each time, so
                // nothing drifts: a prop stays within 1 m of its place.
                scene_->draw(p.mesh, glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}) * p.model, p.colour);
            } else {
                scene_->draw(p.mesh, p.model, p.colour);
            }
        }
        scene_->endFrame();
    } else {
        // Without a scene nothing else covers the last frame, so the HUD needs a fresh background.
        context_->clear({0.3f, 0.5f, 0.8f, 1.0f});
    }
    if (settings.hud) {
        ui_->begin(size);
        platform::RectStyle panel;
        panel.fill = {1, 1, 1, 0.9f};
        panel.cornerRadius = 14;
        panel.borderWidth = 2;
        panel.borderColour = {0.2f, 0.3f, 0.5f, 1};
        panel.shadow = {{0, 4}, 8, {0, 0, 0, 0.3f}};
        platform::TextStyle text;
        text.font = font_.get();
        text.colour = {0.15f, 0.2f, 0.3f, 1};
        text.shadow.colour = {0, 0, 0, 0.3f};
        // Each pass draws a panel and a text, 50 elements in all. The last panel starts at (1020,
        // 580) and its text at y = 660, still inside 1280x720.
        for (int i = 0; i < 25; ++i) {
            const float x = 20.0f + static_cast<float>(i % 5) * 250.0f,
                        y = 20.0f + static_cast<float>(i / 5) * 140.0f;
            ui_->drawRect({x, y, 220, 60}, panel);
            text.format.size = 18.0f + static_cast<float>(i % 4) * 6.0f;
            ui_->drawText("Level " + std::to_string(i + 1) + " - 1250 coins", {x + 10, y + 80}, text);
        }
        ui_->end();
    }
    if (settings.readBack) {
        // readPixels waits for the frame, like a screenshot does.
        const platform::Image frame = context_->readPixels();
        static_cast<void>(frame);
    } else {
        context_->finish();
    }
}

}  // namespace render_bench
