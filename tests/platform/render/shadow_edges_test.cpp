// Shadows and edges: the shadow map's fit to the camera's view (steady as the camera turns),
// shadows without acne where the sun grazes, the lookup skipped only outside the map, and the
// anti-aliasing pass of drawables without multisampling.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "gpu_fixture.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/shadow_map.h"

namespace {

using platform::Camera;
using platform::ShadowArea;
using render_test::luma;
using render_test::show;

// The play camera's shape: 4 m up, looking a little down, 60 degrees high, 16:9.
ShadowArea fitFrom(glm::vec3 eye, float yawDegrees, float pitchDegrees, float aspect = 16.0f / 9.0f) {
    const float yaw = glm::radians(yawDegrees), pitch = glm::radians(pitchDegrees);
    const glm::vec3 look(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
    Camera camera = Camera::lookAt(eye, eye + look);
    camera.nearPlane = 0.3f;
    camera.farPlane = 1000.0f;
    const glm::mat4 viewProjection = camera.projection(aspect) * camera.view;
    return platform::fitViewShadowArea(glm::inverse(viewProjection), eye, camera.clippedNear(),
                                       camera.clippedFar(), 30.0f, 8.0f);
}

TEST(ShadowFit, KeepsItsSizeAndPlaceRelativeToTheEyeAsTheCameraTurnsAndShakes) {
    const glm::vec3 eye(5, 4, -3);
    const ShadowArea ahead = fitFrom(eye, 0, 20);
    // Ahead of the eye (-z here) and about the ground, not around the eye.
    EXPECT_LT(ahead.centre.z, eye.z - 5.0f);
    EXPECT_LT(ahead.centre.y, eye.y);
    EXPECT_GT(ahead.radius, 8.0f);
    struct Case {
        const char* what;
        float yaw, pitch;
        glm::vec3 eye;
        bool turnsRigidly;  // the centre keeps its place relative to the eye
    };
    const Case cases[] = {
        {"turned a quarter", 90, 20, eye, true},
        {"turned round", 180, 20, eye, true},
        {"turned an odd angle", 37, 20, eye, true},
        {"shaken up a little", 0, 20.4f, eye, false},
        {"moved along", 0, 20, eye + glm::vec3(12, 0, 7), true},
    };
    const glm::vec3 offset = ahead.centre - eye;
    for (const Case& c : cases) {
        const ShadowArea area = fitFrom(c.eye, c.yaw, c.pitch);
        EXPECT_EQ(area.radius, ahead.radius) << c.what;
        if (!c.turnsRigidly) continue;
        const glm::vec3 moved = area.centre - c.eye;
        EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), glm::length(glm::vec2(offset.x, offset.z)), 0.05f)
            << c.what;
        EXPECT_NEAR(moved.y, offset.y, 0.05f) << c.what;
    }
}

TEST(ShadowFit, CoversTheSeenGroundForEveryAspectAndStraightDown) {
    for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        const glm::vec3 eye(0, 4, 0);
        const ShadowArea area = fitFrom(eye, 0, 20, aspect);
        // The ground under the bottom corners of the screen and under its middle, 20 m out.
        const float bottom = glm::radians(20.0f + 30.0f);
        const float near = eye.y / std::tan(bottom);
        const float side = std::hypot(near, eye.y) * std::tan(glm::radians(30.0f)) * aspect;
        for (glm::vec3 p : {glm::vec3(side * 0.9f, 0, -near), glm::vec3(-side * 0.9f, 0, -near), glm::vec3(0, 0, -20)})
            EXPECT_LE(glm::length(p - area.centre), area.radius) << "aspect " << aspect << " misses " << p.x << ", " << p.z;
    }
    const ShadowArea down = fitFrom({0, 10, 0}, 0, 90);
    EXPECT_TRUE(std::isfinite(down.radius) && down.radius > 0.0f);
    EXPECT_NEAR(down.centre.x, 0.0f, 0.5f);
    EXPECT_NEAR(down.centre.z, 0.0f, 0.5f);
}

class ShadowEdges : public render_test::GpuTest<320, 240, 0> {
  protected:
    void SetUp() override {
        render_test::GpuTest<320, 240, 0>::SetUp();
        if (HasFatalFailure()) return;
        box_ = gpu_->scene->addMesh(platform::makeBox({1, 1, 1})).mesh;
        ground_ = gpu_->scene->addMesh(platform::makePlane({400, 400})).mesh;
    }
    void TearDown() override {
        if (gpu_ != nullptr && gpu_->scene) {
            gpu_->scene->removeMesh(box_);
            gpu_->scene->removeMesh(ground_);
        }
    }
    platform::Image render(const Camera& camera, const platform::Environment& env, const glm::mat4& box,
                           const glm::mat4& ground = glm::mat4(1.0f)) {
        platform::Renderer3D& scene = *gpu_->scene;
        scene.beginFrame(camera, env, gpu_->size());
        platform::DrawOptions flat;
        flat.castsShadow = false;
        scene.draw(ground_, ground, {0.55f, 0.57f, 0.6f, 1}, flat);
        scene.draw(box_, box, {0.8f, 0.8f, 0.8f, 1});
        scene.endFrame();
        return gpu_->context->readPixels();
    }
    platform::MeshHandle box_, ground_;
};

// Low sun: the ground and a tall block's sunlit face are lit evenly, with no self-shadowed
// specks, for a hard and a soft lookup.
TEST_F(ShadowEdges, GrazingSunLeavesLitSurfacesWithoutSpecks) {
    for (float softness : {1.0f, 2.0f, 3.0f}) {
        platform::Environment env;
        env.sun.direction = {-1.0f, -0.22f, 0.15f};
        env.shadow.softness = softness;
        env.shadow.viewDistance = 30.0f;
        env.fog.start = 500.0f;
        env.fog.end = 600.0f;
        const Camera camera = Camera::lookAt({9, 5, 9}, {0, 1, 0});
        const glm::mat4 tower = glm::scale(glm::translate(glm::mat4(1.0f), {0, 2, 0}), {2, 4, 2});
        const platform::Image image = render(camera, env, tower);
        // Regions in the sun: the tower's +X face and open ground in front of it.
        struct Region {
            const char* what;
            int x0, y0, x1, y1;
        };
        for (const Region& r : {Region{"ground", 200, 200, 300, 235}, Region{"tower face", 165, 82, 176, 132}}) {
            float low = 255, high = 0;
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) {
                    low = std::min(low, luma(image.pixel(x, y)));
                    high = std::max(high, luma(image.pixel(x, y)));
                }
            }
            EXPECT_LT(high - low, 6.0f) << r.what << " at softness " << softness;
        }
    }
}

// Meshes outside the shadow map's box skip the lookup; one whose middle lies far outside but
// which reaches in (a wide ground plane) still takes the shadow where it passes under the block.
TEST_F(ShadowEdges, AReceiverReachingIntoTheShadowedAreaFromFarAwayStillTakesTheShadow) {
    platform::Environment env;
    env.sun.direction = {-1.0f, -1.2f, 0.4f};
    env.shadow.viewDistance = 30.0f;
    env.fog.start = 500.0f;
    env.fog.end = 600.0f;
    const Camera camera = Camera::lookAt({9, 5, 9}, {0, 1, 0});
    const glm::mat4 block = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), {2, 2, 2});
    const platform::Image near = render(camera, env, block);
    // The same plane, its middle 180 m away behind the camera: it still spans the ground round
    // the block (the rows below the horizon compared).
    const platform::Image far = render(camera, env, block, glm::translate(glm::mat4(1.0f), {130, 0, 130}));
    platform::Environment sunOnly = env;
    sunOnly.shadow.enabled = false;
    const platform::Image unshadowed = render(camera, sunOnly, block);
    auto largestDifference = [](const platform::Image& a, const platform::Image& b) {
        float most = 0;
        for (int y = 90; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x)
                most = std::max(most, std::abs(luma(a.pixel(x, y)) - luma(b.pixel(x, y))));
        }
        return most;
    };
    ASSERT_GT(largestDifference(near, unshadowed), 30.0f) << "the block casts no shadow to look for";
    EXPECT_LT(largestDifference(near, far), 4.0f) << "the far-centred ground lost the shadow";
}

// Without multisampling, a slanted silhouette against the sky gets in-between pixels at its
// steps (most rows, at this slant) instead of a hard stair-step, while the flat sky keeps its
// exact colour.
TEST_F(ShadowEdges, EdgesAreSmoothedWhereTheDrawableHasNoMultisampling) {
    ASSERT_EQ(gpu_->context->samples(), 0);
    platform::Environment env;
    env.shadow.enabled = false;
    const Camera camera = Camera::lookAt({0, 0.5f, 6}, {0, 0.5f, 0});
    // A tall slab leaning 25 degrees, its right edge crossing the sky from top to bottom.
    const glm::mat4 slab = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), glm::radians(25.0f),
                                                  glm::vec3(0, 0, 1)),
                                      {1.5f, 20.0f, 0.2f});
    const platform::Image image = render(camera, env, slab);
    EXPECT_TRUE(gpu_->scene->stats().edgesSmoothed);
    int rows = 0, blended = 0;
    for (int y = 10; y < 110; ++y) {
        // The sky's colour at the right of the row; the slab's at the middle.
        const float sky = luma(image.pixel(310, y)), body = luma(image.pixel(160, y));
        if (std::abs(sky - body) < 40.0f) continue;
        ++rows;
        for (int x = 160; x < 310; ++x) {
            const float l = luma(image.pixel(x, y));
            if (std::abs(l - sky) > 8.0f && std::abs(l - body) > 8.0f) {
                ++blended;
                break;
            }
        }
    }
    ASSERT_GT(rows, 50) << "the slab is not in front of the sky: " << show(image.pixel(160, 60));
    EXPECT_GT(blended, rows / 2) << blended << " of " << rows << " rows have a blended edge pixel";
    EXPECT_EQ(image.pixel(315, 5), render(camera, env, glm::translate(glm::mat4(1.0f), {0, -50, 0})).pixel(315, 5))
        << "the sky away from edges is untouched";
}

}  // namespace
