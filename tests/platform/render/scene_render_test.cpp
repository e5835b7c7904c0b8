// The 3D renderer seen through its pixels: sky, sun and shade, shadows, fog, see-through meshes,
// and the bookkeeping (handles, batching, culling) that keeps 500 props fast.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gpu_fixture.h"
#include "platform/render/mesh_shapes.h"

#include <cstdlib>
#include <vector>

namespace {

using platform::Camera;
using platform::Environment;
using platform::MeshHandle;
using render_test::luma;
using render_test::near;
using render_test::show;

// Draws small scenes through the 3D renderer into an offscreen context and judges them by the
// pixels read back and the renderer's own counters. The context and renderer are shared by the
// whole suite, while the camera and environment belong to one test and can be changed freely;
// meshes a test uploads have to be removed again. A frame goes through beginFrame, the draws and
// endFrame before its pixels or stats are read. World points are turned into pixels with the
// current camera_, so an image must be sampled before the camera moves on.
class SceneRender : public render_test::GpuTest<400, 300> {
  protected:
    void SetUp() override {
        render_test::GpuTest<400, 300>::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the next line would go on to use a renderer that may not exist.
        if (HasFatalFailure()) return;
        box_ = add(platform::makeBox({1, 1, 1}));
        ground_ = add(platform::makePlane({400, 400}));
        // Sun from high on the +X side: +X faces lit, +Z faces turned away, shadows towards -X.
        environment_.sun.direction = {-1.0f, -1.0f, 0.0f};
        environment_.shadow.focus = {0, 0, 0};
        // Reaches past the boxes whose shadows are tested, which stand within about 4 units of the
        // focus.
        environment_.shadow.radius = 8.0f;
        // From this side both the sunlit +X face and the shaded +Z face are in view.
        camera_ = Camera::lookAt({2, 3, 6}, {-0.5f, 0, 0});
    }
    // GoogleTest calls this even when SetUp failed, so gpu_ or its scene may be null. The meshes
    // must go because the renderer outlives the test.
    void TearDown() override {
        if (gpu_ != nullptr && gpu_->scene) {
            gpu_->scene->removeMesh(box_);
            gpu_->scene->removeMesh(ground_);
        }
    }

    // A refused upload marks the test as failed but does not stop it. The handle is then empty,
    // and draws with it are expected to be rejected.
    MeshHandle add(const platform::MeshData& mesh) {
        const platform::MeshUpload upload = gpu_->scene->addMesh(mesh);
        EXPECT_EQ(upload.error, "");
        return upload.mesh;
    }

    // Renders the ground and a box at the origin (unless `withBox` is false), reads the frame.
    platform::Image render(bool withBox = true) {
        platform::Renderer3D& scene = *gpu_->scene;
        scene.beginFrame(camera_, environment_, gpu_->size());
        platform::DrawOptions flat;
        // Keeps the 400 x 400 plane out of the shadow map; it still receives the shadows of other
        // meshes.
        flat.castsShadow = false;
        scene.draw(ground_, glm::mat4(1.0f), ground, flat);
        // Raised by half its height, the unit box stands on the ground with its faces at x = +-0.5
        // and z = +-0.5, which is where the tests sample it.
        if (withBox) scene.draw(box_, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), boxColour);
        scene.endFrame();
        return gpu_->context->readPixels();
    }

    // Pixel (top-left origin) where the world point `p` appears.
    glm::ivec2 pixelOf(glm::vec3 p) const {
        // The point must lie in front of the camera and inside the view; nothing is clamped, so a
        // point outside gives a pixel outside the image.
        const glm::ivec2 size = gpu_->size();
        const glm::vec4 clip =
            camera_.projection(static_cast<float>(size.x) / size.y) * camera_.view * glm::vec4(p, 1);
        // Dividing by w gives -1..1 on both axes. Y points up there but down in the image, hence
        // the minus below: in a 400 x 300 frame, (0.5, 0.5) becomes pixel (300, 75).
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x),
                static_cast<int>((0.5f - ndc.y * 0.5f) * size.y)};
    }

    // Returns whatever is frontmost at that pixel; a point hidden behind something else yields the
    // colour of what hides it.
    glm::u8vec4 at(const platform::Image& image, glm::vec3 world) const {
        const glm::ivec2 p = pixelOf(world);
        return image.pixel(p.x, p.y);
    }

    static inline const glm::vec4 ground{0.55f, 0.57f, 0.60f, 1.0f};
    // Red is well above green, which the check on the shaded side's colour depends on.
    static inline const glm::vec4 boxColour{0.85f, 0.30f, 0.25f, 1.0f};
    MeshHandle box_, ground_;
    Environment environment_;
    Camera camera_;
};

TEST_F(SceneRender, EmptyViewShowsTheSkyInItsOwnColour) {
    const glm::vec3 sky(0.40f, 0.62f, 0.90f);
    // With one colour in all three places the gradient is flat, so every sampled pixel has the
    // same expected value. 0.40 and 0.62 must read back as 102 and 158, give or take 1.
    environment_.sky.zenith = environment_.sky.horizon = environment_.sky.below = sky;
    environment_.sky.sunGlow = 0.0f;
    gpu_->scene->beginFrame(camera_, environment_, gpu_->size());
    gpu_->scene->endFrame();
    const platform::Image image = gpu_->context->readPixels();
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(399, 0), glm::ivec2(200, 150), glm::ivec2(0, 299)}) {
        EXPECT_TRUE(near(image.pixel(p.x, p.y), sky, 1)) << show(image.pixel(p.x, p.y));
    }
}

TEST_F(SceneRender, SkyDeepensFromHorizonToZenith) {
    environment_.sky.sunGlow = 0.0f;
    camera_ = Camera::lookAt({0, 1, 0}, {0, 2, -1});  // tilted up: no ground in view
    const platform::Image image = render(false);
    // Row 0 is the top of the image, so it looks higher into the sky than row 299.
    const glm::u8vec4 top = image.pixel(200, 0), low = image.pixel(200, 299);
    const auto distance = [](glm::u8vec4 p, glm::vec3 c) { return glm::length(glm::vec3(p) / 255.0f - c); };
    EXPECT_LT(distance(top, environment_.sky.zenith), distance(low, environment_.sky.zenith))
        << show(top) << show(low);
    EXPECT_LT(distance(low, environment_.sky.horizon), distance(top, environment_.sky.horizon));
    EXPECT_GT(top.b, top.r) << "the zenith is blue: " << show(top);
}

TEST_F(SceneRender, FaceTurnedToTheSunIsBrighterThanItsShadedSide) {
    const platform::Image image = render();
    const glm::u8vec4 lit = at(image, {0.5f, 0.5f, 0.1f});    // +X face
    const glm::u8vec4 shade = at(image, {0.1f, 0.5f, 0.5f});  // +Z face, turned away from the sun
    // Sunlight meets the +X face at 45 degrees (cosine 0.71) but runs parallel to the +Z face
    // (cosine 0), so that face has no direct sun to narrow the gap.
    EXPECT_GT(luma(lit), 1.3f * luma(shade)) << show(lit) << " vs " << show(shade);
    // Shaded is not black: the sky's ambient light still shows the box's colour.
    EXPECT_GT(luma(shade), 40.0f) << show(shade);
    EXPECT_GT(shade.r, shade.g + 20) << "the shaded side still reads as red: " << show(shade);
}

TEST_F(SceneRender, BoxCastsASoftShadowThatIsNotBlack) {
    // The sun slants at 45 degrees towards -X, so the box, 1 high, shades the ground from x = -0.5
    // to -1.5 for z within +-0.5. The first point is in the middle of that strip, the second 1.1
    // beyond its edge.
    const glm::vec3 inShadow(-1.0f, 0.0f, 0.2f), inSun(-1.0f, 0.0f, 1.6f);
    const platform::Image image = render();
    const float shadow = luma(at(image, inShadow)), sun = luma(at(image, inSun));
    EXPECT_LT(shadow, 0.8f * sun) << "no shadow where the box blocks the sun";
    EXPECT_GT(shadow, 0.3f * sun) << "the shadow is too dark";

    // The same frame without shadows lights that ground like any other.
    environment_.shadow.enabled = false;
    const platform::Image unshadowed = render();
    EXPECT_NEAR(luma(at(unshadowed, inShadow)), luma(at(unshadowed, inSun)), 3.0f);
    // Turning shadows off must leave ground that was already in the sun as bright as before.
    EXPECT_NEAR(luma(at(unshadowed, inSun)), sun, 2.0f);
}

TEST_F(SceneRender, FogFadesDistantGroundIntoTheHorizon) {
    environment_.fog = {10.0f, 60.0f};
    environment_.sky.sunGlow = 0.0f;
    camera_ = Camera::lookAt({0, 2, 0}, {0, 1.8f, -10});
    const platform::Image image = render(false);
    // 150 units away is far past the fog's 60 but still on the plane, which ends at z = -200, so
    // this is fogged ground and not sky. The bottom row shows ground much nearer to the camera.
    const glm::u8vec4 far = at(image, {0, 0, -150}), nearby = image.pixel(200, 299);
    EXPECT_TRUE(near(far, environment_.sky.horizon, 2)) << show(far);
    EXPECT_FALSE(near(nearby, environment_.sky.horizon, 20)) << show(nearby);
}

TEST_F(SceneRender, SeeThroughMeshBlendsOverWhatIsBehindIt) {
    platform::Renderer3D& scene = *gpu_->scene;
    camera_ = Camera::lookAt({0, 0.5f, 4}, {0, 0.5f, 0});
    // The camera looks along z at this x and y, so the point falls on the image centre at any
    // depth. The same pixel therefore shows the pane when there is one and the box behind when
    // there is not.
    const glm::vec3 middle(0, 0.5f, 1.05f);
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f), green(0.1f, 0.9f, 0.1f, 1.0f);
    auto render = [&](glm::vec4 behind, bool withPane) {
        scene.beginFrame(camera_, environment_, gpu_->size());
        // The pane is queued first: see-through draws must still wait for the opaque ones.
        if (withPane) {
            // Scaled to a sheet 3 x 3 and 0.05 thick, standing between the camera and the box; the
            // alpha of 0.5 makes it see-through.
            scene.draw(box_, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.5f, 1}), {3, 3, 0.05f}),
                       {0.1f, 0.2f, 1.0f, 0.5f});
        }
        scene.draw(box_, glm::translate(glm::mat4(1.0f), {0, 0.5f, -1}), behind);
        scene.endFrame();
        return at(gpu_->context->readPixels(), middle);
    };
    // Each comparison changes one thing: overRed and overGreen differ in the box behind, overRed
    // and bare in the pane.
    const glm::u8vec4 overRed = render(red, true), overGreen = render(green, true), bare = render(red, false);
    // Drawn in queue order, the pane would either hide the box through the depth buffer, making
    // both frames alike, or be painted over by it and lose its blue. One of the two checks catches
    // each case.
    EXPECT_GT(overRed.r, overGreen.r + 20)
        << "what is behind shows through: " << show(overRed) << show(overGreen);
    EXPECT_GT(overRed.b, bare.b + 20) << "the blue pane tints it: " << show(overRed) << " vs " << show(bare);
}

TEST_F(SceneRender, EachInstanceKeepsItsOwnTransformAndColour) {
    platform::Renderer3D& scene = *gpu_->scene;
    camera_ = Camera::lookAt({0, 0.5f, 6}, {0, 0.5f, 0});
    environment_.shadow.enabled = false;
    // Colour i has channel i as its strongest, so the index of the brightest channel can be
    // compared directly with the box's number.
    const glm::vec4 colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 1}};
    scene.beginFrame(camera_, environment_, gpu_->size());
    for (int i = 0; i < 3; ++i)
        scene.draw(box_, glm::translate(glm::mat4(1.0f), {-2.0f + 2.0f * i, 0.5f, 0}), colours[i]);
    scene.endFrame();
    EXPECT_EQ(scene.stats().batches, 1) << "one mesh, one instanced call";
    const platform::Image image = gpu_->context->readPixels();
    for (int i = 0; i < 3; ++i) {
        const glm::u8vec4 p = at(image, {-2.0f + 2.0f * i, 0.5f, 0.5f});
        // Index of the largest channel: 0 for red, 1 for green, 2 for blue; a tie goes to the
        // lower index.
        const int strongest = p.r >= p.g && p.r >= p.b ? 0 : (p.g >= p.b ? 1 : 2);
        EXPECT_EQ(strongest, i) << "box " << i << " shows " << show(p);
    }
}

TEST_F(SceneRender, BatchesByMeshAndCullsWhatIsOutOfView) {
    platform::Renderer3D& scene = *gpu_->scene;
    const MeshHandle cylinder = add(platform::makeCylinder(0.3f, 1.0f, 10, platform::Shading::Flat));
    scene.beginFrame(camera_, environment_, gpu_->size());
    for (int i = 0; i < 60; ++i) {
        // Interleaved meshes: sorting must still gather them into one call each.
        const glm::mat4 model =
            glm::translate(glm::mat4(1.0f), {(i % 10) * 0.3f - 1.5f, 0.5f, (i / 10) * -0.5f});
        // Even numbers are boxes and odd ones cylinders, 30 of each; drawn in the order submitted
        // they would need 60 calls instead of 2.
        scene.draw(i % 2 == 0 ? box_ : cylinder, glm::scale(model, glm::vec3(0.2f)), {0.5f, 0.5f, 0.5f, 1});
    }
    scene.draw(box_, glm::translate(glm::mat4(1.0f), {0, 0, 40}), {1, 1, 1, 1});  // behind the camera
    scene.endFrame();
    const platform::FrameStats3D stats = scene.stats();
    EXPECT_EQ(stats.submitted, 61);
    EXPECT_EQ(stats.culled, 1);
    EXPECT_EQ(stats.batches, 2);
    EXPECT_EQ(stats.shadowBatches, 2);
    // Casters count when they are drawn into the shadow map, so this expects all 60 small props to
    // be new to it. Repeating the frame unchanged should give 0, as the test of kept shadows
    // checks.
    EXPECT_EQ(stats.shadowCasters, 60) << "the box behind the camera casts nowhere near the focus";
    // Only box_ and ground_ are removed by TearDown; a test's own meshes have to be removed by the
    // test.
    scene.removeMesh(cylinder);
}

TEST_F(SceneRender, StaleAndEmptyHandlesDrawNothing) {
    platform::Renderer3D& scene = *gpu_->scene;
    const MeshHandle doomed = add(platform::makeBox({1, 1, 1}));
    scene.removeMesh(doomed);
    EXPECT_FALSE(scene.hasMesh(doomed));
    // The freed slot is reused, but the old handle must not reach the new mesh.
    const MeshHandle reused = add(platform::makeSphere(0.5f, 1, platform::Shading::Flat));
    // The slot is the same but the handles compare unequal, so a handle must carry more than its
    // slot to tell the old mesh from the new.
    EXPECT_EQ(reused.slot, doomed.slot);
    EXPECT_NE(reused, doomed);

    camera_ = Camera::lookAt({0, 0.5f, 4}, {0, 0.5f, 0});
    scene.beginFrame(camera_, environment_, gpu_->size());
    scene.draw(doomed, glm::mat4(1.0f), {1, 0, 0, 1});
    scene.draw(MeshHandle{}, glm::mat4(1.0f), {1, 0, 0, 1});
    // A scale of 0 flattens the box to a point, and such a matrix has no inverse for transforming
    // normals.
    scene.draw(box_, glm::scale(glm::mat4(1.0f), glm::vec3(0.0f)), {1, 0, 0, 1});
    scene.endFrame();
    EXPECT_EQ(scene.stats().rejected, 3);
    // If the old handle reached the sphere now in its slot, it would show up here as a batch.
    EXPECT_EQ(scene.stats().batches, 0);
    scene.removeMesh(reused);
}

TEST_F(SceneRender, RefusesMeshDataThatWouldReadOutOfBounds) {
    platform::MeshData broken = platform::makeBox({1, 1, 1});
    // A box has 24 vertices, so 23 is the highest valid index. The error has to name the offending
    // one.
    broken.indices.back() = 999;
    const platform::MeshUpload outOfRange = gpu_->scene->addMesh(broken);
    EXPECT_TRUE(outOfRange.mesh.empty());
    EXPECT_NE(outOfRange.error.find("999"), std::string::npos) << outOfRange.error;

    platform::MeshData ragged = platform::makeBox({1, 1, 1});
    // 35 indices do not divide into triangles.
    ragged.indices.pop_back();
    EXPECT_NE(gpu_->scene->addMesh(ragged).error, "");
    EXPECT_NE(gpu_->scene->addMesh(platform::MeshData{}).error, "");
}

// The shadow map is kept between frames and patched where casters change; whatever the
// history, a frame must look exactly like one drawn from nothing.
TEST_F(SceneRender, KeptShadowsMatchFreshlyDrawnOnesAsThingsMoveAndGo) {
    platform::Renderer3D& scene = *gpu_->scene;
    auto fresh = platform::Renderer3D::create();
    ASSERT_TRUE(fresh) << fresh.error;
    // Handles are given out by the renderer that took the mesh, so the second renderer needs
    // uploads of its own.
    const MeshHandle freshBox = fresh.object->addMesh(platform::makeBox({1, 1, 1})).mesh;
    const MeshHandle freshGround = fresh.object->addMesh(platform::makePlane({400, 400})).mesh;
    camera_ = Camera::lookAt({6, 9, 12}, {0, 0, 0});

    std::vector<glm::vec3> boxes = {
        {-3, 0.5f, -2}, {0, 0.5f, -2}, {3, 0.5f, -2}, {-3, 0.5f, 2}, {0, 0.5f, 2}};
    // Takes the handles along with the renderer, and reads boxes and camera_ at each call, so both
    // renderers draw the scene as it stands at that step.
    auto render = [&](platform::Renderer3D& r, MeshHandle box, MeshHandle ground) {
        r.beginFrame(camera_, environment_, gpu_->size());
        platform::DrawOptions flat;
        flat.castsShadow = false;
        r.draw(ground, glm::mat4(1.0f), {0.6f, 0.6f, 0.6f, 1}, flat);
        for (glm::vec3 p : boxes) r.draw(box, glm::translate(glm::mat4(1.0f), p), {0.8f, 0.8f, 0.8f, 1});
        r.endFrame();
        return gpu_->context->readPixels();
    };
    auto expectSameAsFresh = [&](const char* step) {
        const platform::Image kept = render(scene, box_, ground_);
        const platform::FrameStats3D stats = scene.stats();
        const platform::Image reference = render(*fresh.object, freshBox, freshGround);
        int differing = 0;
        // Compares every colour channel and allows a difference of 1 out of 255 for rounding.
        for (std::size_t i = 0; i < kept.rgba.size(); ++i)
            differing += std::abs(kept.rgba[i] - reference.rgba[i]) > 1;
        EXPECT_EQ(differing, 0) << step;
        return stats;
    };

    expectSameAsFresh("first frame");
    const platform::FrameStats3D still = expectSameAsFresh("nothing moved");
    EXPECT_EQ(still.shadowCasters, 0) << "a still scene redraws no shadows";
    EXPECT_EQ(still.shadowPatches, 0);
    // A body coming to rest creeps by far less than a texel: nothing to redraw for that.
    boxes[2].y -= 2e-5f;
    boxes[2].x += 1e-5f;
    EXPECT_EQ(expectSameAsFresh("a box settled by a hair").shadowPatches, 0);

    boxes[1].x += 0.7f;
    const platform::FrameStats3D moved = expectSameAsFresh("one box moved");
    EXPECT_FALSE(moved.shadowMapRedrawn);
    // Both the place the box left and the place it moved to need redrawing. They may be joined or
    // patched separately, so only a lower limit is checked.
    EXPECT_GE(moved.shadowPatches, 1);
    EXPECT_LT(moved.shadowCasters, static_cast<int>(boxes.size()))
        << "only the box and its neighbours are redrawn";

    // Takes out the box at {-3, 0.5, 2}. It submits nothing any more, so its shadow can go only if
    // the renderer notices that a caster from the last frame is missing.
    boxes.erase(boxes.begin() + 3);
    expectSameAsFresh("a box went away");
    // A new direction moves every shadow at once, so patches are not enough and the whole map must
    // be redrawn.
    environment_.sun.direction = {-0.5f, -1.0f, -0.3f};
    EXPECT_TRUE(expectSameAsFresh("the sun moved").shadowMapRedrawn);
}

TEST_F(SceneRender, StandInsReplaceTheMeshInTheShadowAndFarAway) {
    platform::Renderer3D& scene = *gpu_->scene;
    // The stand-ins differ visibly: a red far version, and a shadow three times as wide.
    platform::MeshData far;
    // The tint goes into the vertex colours, so the far version stays red even when drawn with
    // white.
    far.append(platform::makeBox({1, 1, 1}), glm::mat4(1.0f), {1, 0, 0, 1});
    const platform::MeshData wide = platform::makeBox({3, 1, 3});
    platform::MeshExtras extras;
    extras.distant = &far;
    // Lies between the two camera distances tried below, 5 and 15.
    extras.distantFrom = 10.0f;
    extras.shadowProxy = &wide;
    const MeshHandle mesh = add(platform::makeBox({1, 1, 1}));
    const platform::MeshUpload withExtras = scene.addMesh(platform::makeBox({1, 1, 1}), extras);
    ASSERT_EQ(withExtras.error, "");

    auto centreColour = [&](MeshHandle m, float distance) {
        camera_ = Camera::lookAt({0, 0.5f, distance}, {0, 0.5f, 0});
        environment_.shadow.enabled = false;
        scene.beginFrame(camera_, environment_, gpu_->size());
        scene.draw(m, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), {1, 1, 1, 1});
        scene.endFrame();
        return at(gpu_->context->readPixels(), {0, 0.5f, 0.5f});
    };
    const glm::u8vec4 close = centreColour(withExtras.mesh, 5.0f),
                      away = centreColour(withExtras.mesh, 15.0f);
    EXPECT_GT(close.g, 100) << "near: the full mesh in its white " << show(close);
    EXPECT_LT(away.g, 30) << "far: the red stand-in " << show(away);
    EXPECT_GT(away.r, away.g + 50) << show(away);

    // The ground 1.2 m beside the box is in the wide proxy's shadow, not in the box's.
    environment_.shadow.enabled = true;
    // With the sun straight overhead a shadow is exactly as wide as its caster: the box reaches x
    // = 0.5 and the proxy x = 1.5, so only the proxy covers the sample at 1.2.
    environment_.sun.direction = {0.0f, -1.0f, 0.0f};
    camera_ = Camera::lookAt({0, 6, 6}, {0, 0, 0});
    auto groundBeside = [&](MeshHandle m) {
        scene.beginFrame(camera_, environment_, gpu_->size());
        platform::DrawOptions flat;
        flat.castsShadow = false;
        scene.draw(ground_, glm::mat4(1.0f), ground, flat);
        scene.draw(m, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), {1, 1, 1, 1});
        scene.endFrame();
        return luma(at(gpu_->context->readPixels(), {1.2f, 0.0f, 0.0f}));
    };
    // Each call draws and reads a whole frame of its own, so it does not matter which one runs
    // first.
    EXPECT_LT(groundBeside(withExtras.mesh), 0.8f * groundBeside(mesh));
    scene.removeMesh(mesh);
    scene.removeMesh(withExtras.mesh);
    const platform::MeshData empty;
    const platform::MeshUpload refused = scene.addMesh(platform::makeBox({1, 1, 1}), {&empty, nullptr, 1.0f});
    EXPECT_TRUE(refused.mesh.empty());
    EXPECT_NE(refused.error.find("shadow proxy"), std::string::npos) << refused.error;
}

}  // namespace
