// The renderers' programs compiled ahead, one at a time as a loading screen does, draw exactly
// what programs compiled at the first frame draw; a scene without a camera needs no 3D ones.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gpu_fixture.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/render/texture.h"
#include "support/test_engine.h"

namespace {

using platform::Renderer3D;

// Renders the same picture through two renderers, one that has had compileNextProgram called until
// its programs ran out and one that goes straight to drawing, and compares the pixels read back
// from the shared 320 by 240 context. The 3D and UI tests each wrap a whole frame in a lambda, so
// both renderers get identical calls. The last test drives a RenderModule over an engine scene
// instead, once before a camera object is added and once after.
class ShaderWarmup : public render_test::GpuTest<320, 240> {};

TEST_F(ShaderWarmup, SceneProgramsCompiledAheadDrawExactlyWhatTheFirstFrameCompiles) {
    auto ahead = Renderer3D::create();
    auto atFirstFrame = Renderer3D::create();
    ASSERT_TRUE(ahead && atFirstFrame);
    // Calls past the last program do nothing.
    for (int i = 0; i < Renderer3D::kProgramCount + 2; ++i) ASSERT_EQ(ahead.object->compileNextProgram().error, "");

    platform::Image checker = platform::Image::filled(2, 2, {240, 240, 240, 255});
    // Only the first texel's red and green change, giving {30, 30, 240, 255} beside three light
    // grey ones, so a draw that ignored the texture or sampled it differently would change the
    // picture.
    checker.rgba[0] = checker.rgba[1] = 30;
    auto texture = platform::Texture::create(checker, {false, true});
    ASSERT_TRUE(texture) << texture.error;
    const platform::Camera camera = platform::Camera::lookAt({3, 4, 6}, {0, 0.5f, 0});
    // Meshes are added and removed within each call, so both renderers start every frame with the
    // same contents. The scene mixes a textured ground that casts no shadow, an opaque box and a
    // box at alpha 0.5.
    auto render = [&](Renderer3D& r, const platform::Environment& env) {
        const platform::MeshHandle box = r.addMesh(platform::makeBox({1, 1, 1})).mesh;
        const platform::MeshHandle ground = r.addMesh(platform::makePlane({40, 40})).mesh;
        r.beginFrame(camera, env, gpu_->size());
        platform::DrawOptions flat;
        flat.castsShadow = false;
        flat.texture = texture.object.get();
        r.draw(ground, glm::mat4(1.0f), {0.6f, 0.6f, 0.6f, 1}, flat);
        r.draw(box, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), {0.9f, 0.3f, 0.2f, 1});
        r.draw(box, glm::translate(glm::mat4(1.0f), {1.5f, 0.5f, 0}), {0.2f, 0.4f, 0.9f, 0.5f});
        r.endFrame();
        // EXPECT is needed here: a fatal ASSERT returns void, which a lambda returning an Image
        // cannot do.
        EXPECT_EQ(r.stats().programError, "");
        platform::Image picture = gpu_->context->readPixels();
        r.removeMesh(box);
        r.removeMesh(ground);
        return picture;
    };
    // Every lit variant: soft and hard shadow lookups, and none.
    for (float softness : {2.0f, 1.0f, -1.0f}) {
        SCOPED_TRACE(softness);
        platform::Environment env;
        env.sun.direction = {-1, -1, -0.5f};
        env.shadow.focus = {0, 0, 0};
        env.shadow.radius = 6;
        // The softness value doubles as the switch: 2 and 1 leave shadows on, while -1 turns them
        // off for the third pass.
        env.shadow.enabled = softness > 0;
        env.shadow.softness = softness;
        const platform::Image first = render(*atFirstFrame.object, env);
        const platform::Image compiled = render(*ahead.object, env);
        EXPECT_TRUE(first.rgba == compiled.rgba);
    }
}

TEST_F(ShaderWarmup, UiProgramsCompiledAheadDrawExactlyWhatTheFirstFrameCompiles) {
    auto ahead = platform::Renderer2D::create();
    auto atFirstFrame = platform::Renderer2D::create();
    ASSERT_TRUE(ahead && atFirstFrame);
    for (int i = 0; i < platform::Renderer2D::kProgramCount + 1; ++i)
        ASSERT_EQ(ahead.object->compileNextProgram().error, "");
    auto picture = platform::Texture::create(platform::Image::filled(4, 4, {200, 60, 20, 255}));
    ASSERT_TRUE(picture) << picture.error;
    // Both renderers draw into the same context, so each frame clears it first; otherwise the
    // half-transparent bars would blend over the other renderer's picture.
    auto frame = [&](platform::Renderer2D& ui) {
        gpu_->context->clear({0.1f, 0.1f, 0.1f, 1});
        ui.begin(gpu_->size());
        platform::RectStyle box;
        box.fill = {0.2f, 0.6f, 0.9f, 1};
        box.cornerRadius = 12;
        ui.drawRect({20, 20, 120, 80}, box);
        platform::RectStyle dim;
        dim.fill = {0, 0, 0, 0.5f};
        ui.drawRect({0, 120, 320, 20}, dim);
        ui.drawRect({10.5f, 145.5f, 300, 10}, dim);  // between pixels: its edges are ramps
        ui.drawImage(*picture.object, {160, 20, 120, 80});
        platform::TextStyle text;
        text.font = gpu_->bold.get();
        text.format.size = 30;
        ui.drawText("Ready", {20, 150}, text);
        ui.end();
        EXPECT_EQ(ui.stats().programError, "");
        return gpu_->context->readPixels();
    };
    // C++ does not fix which operand is drawn first, and the result must not depend on it: each
    // call clears, draws and returns its own picture.
    EXPECT_TRUE(frame(*atFirstFrame.object).rgba == frame(*ahead.object).rgba);
}

TEST_F(ShaderWarmup, WithoutACameraTheSceneIsItsHorizonColourAndNothing3D) {
    auto renderer = Renderer3D::create();
    ASSERT_TRUE(renderer);
    // The renderer, cache and module are declared in the order they use each other, so they are
    // destroyed in reverse, users first.
    platform::MeshCache meshes(*renderer.object);
    platform::RenderModule module(*gpu_->context, *renderer.object, meshes);
    platform::testing::TestEngine t;
    platform::Environment env;
    env.sky.horizon = {0.8f, 0.4f, 0.1f};
    t.start("no camera", [&](platform::Engine& e) {
        e.createObject("Light").addComponent<platform::SceneLighting>().environment = env;
        e.createObject("Box").addComponent<platform::MeshRenderer>().mesh =
            std::make_shared<platform::MeshData>(platform::makeBox({1, 1, 1}));
    });
    module.render(t.engine);
    const platform::Image picture = gpu_->context->readPixels();
    // Two opposite corners and the middle must match the horizon within 1, so neither a sky
    // gradient nor the box at the origin may show.
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(160, 120), glm::ivec2(319, 239)})
        EXPECT_TRUE(render_test::near(picture.pixel(p.x, p.y), env.sky.horizon, 1)) << render_test::show(picture.pixel(p.x, p.y));
    // The scene does hold a mesh, so zero shows that the box was not submitted; once the camera
    // exists the same count becomes 1.
    EXPECT_EQ(renderer.object->stats().submitted, 0);

    // With a camera the same scene draws its sky, and the programs it needs are made then.
    t.engine.createObject("Camera").addComponent<platform::SceneCamera>();
    module.render(t.engine);
    EXPECT_EQ(renderer.object->stats().submitted, 1);
    EXPECT_EQ(renderer.object->stats().programError, "");
}

}  // namespace
