// A whole frame as the game will draw one: a small car park lit by the sun, with a HUD over it.
// It is written to render_showcase.png in the test's build folder for people to look at; the
// checks hold the parts a player would notice if they broke.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gpu_fixture.h"
#include "platform/render/image.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/mesh_shapes.h"

namespace {

using platform::MeshData;
using render_test::near;
using render_test::show;

// Assembles car, tree and road paint meshes from simple shapes, draws them as one 3D frame, then
// lays a HUD over it in the same context. The test reads the pixels back between the two stages,
// so it can tell what the HUD changed. Nearly everything is placed through one helper that scales
// first, then turns about the Y axis, then moves, so sizes are given in the shape's own axes and
// positions in the parent's.
glm::mat4 at(glm::vec3 p, float turn = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), turn, glm::vec3(0, 1, 0)), scale);
}

// A toy car along +Z: body and cabin take the draw colour; glass, wheels and lights are baked in.
MeshData carMesh() {
    MeshData car;
    // The body spans heights 0.25 to 0.85 and the cabin starts at 0.825, so the two overlap
    // slightly and leave no gap.
    car.append(platform::makeBevelledBox({1.8f, 0.6f, 4.0f}, 0.12f), at({0, 0.55f, 0}));
    car.append(platform::makeBevelledBox({1.5f, 0.55f, 2.0f}, 0.15f), at({0, 1.1f, -0.2f}));
    const glm::vec4 glass(0.18f, 0.22f, 0.28f, 1.0f), tyre(0.12f, 0.12f, 0.13f, 1.0f);
    // The glass is 0.02 wider than the cabin but 0.3 shorter, so it shows 0.01 proud on each side
    // and stays hidden inside at the front and back.
    car.append(platform::makeBevelledBox({1.52f, 0.4f, 1.7f}, 0.1f), at({0, 1.12f, -0.2f}), glass);
    const MeshData wheel = platform::makeCylinder(0.36f, 0.3f, 14, platform::Shading::Flat);
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.3f, 1.3f}) {
            // The quarter turn about Z lays the upright cylinder along X as an axle. It is
            // multiplied in last, so it applies before the move, and the centre height of 0.36
            // equals the radius, which rests the wheel on the ground.
            car.append(wheel, glm::rotate(at({x, 0.36f, z}), 1.5708f, glm::vec3(0, 0, 1)), tyre);
        }
    }
    // Lamps sit centred on the body's end faces at z 2 and -2, so half their 0.05 depth sticks
    // out. Pale ones mark the +Z end as the front, red ones the back.
    for (float x : {-0.6f, 0.6f}) {
        car.append(platform::makeBox({0.35f, 0.15f, 0.05f}), at({x, 0.65f, 2.0f}), {1.0f, 0.97f, 0.8f, 1.0f});
        car.append(platform::makeBox({0.35f, 0.15f, 0.05f}), at({x, 0.65f, -2.0f}),
                   {0.9f, 0.15f, 0.1f, 1.0f});
    }
    return car;
}

MeshData treeMesh() {
    MeshData tree;
    tree.append(platform::makeCylinder(0.15f, 1.2f, 6, platform::Shading::Flat), at({0, 0.6f, 0}),
                {0.45f, 0.3f, 0.2f, 1.0f});
    // Given no colour of its own, the crown takes the draw colour, unlike the trunk. Stretched to
    // 1.2 it reaches from 0.7 to 3.1 and swallows the top of the trunk, which ends at 1.2.
    tree.append(platform::makeSphere(1.0f, 1, platform::Shading::Flat), at({0, 1.9f, 0}, 0.0f, {1, 1.2f, 1}));
    return tree;
}

MeshData paintMesh() {
    platform::PaintStyle paint;
    MeshData lines;
    // The spacing equals the bay width of 2.7, so neighbouring bays meet edge to edge. The row at
    // z -6 is turned half round to face the other one.
    for (int i = -3; i <= 3; ++i) {
        lines.append(platform::makeBayOutline({2.7f, 5.2f}, true, paint), at({i * 2.7f, 0, -6.0f}, 3.14159f));
        lines.append(platform::makeBayOutline({2.7f, 5.2f}, true, paint), at({i * 2.7f, 0, 6.0f}));
    }
    lines.append(platform::makeDashedLine({-12, 0}, {12, 0}, 1.2f, 1.0f, paint));
    lines.append(platform::makeArrow(2.4f, 1.1f, paint), at({-6.0f, 0, 1.8f}, 1.5708f));
    lines.append(platform::makeZebraCrossing({3.0f, 4.0f}, 0.4f, 0.4f, paint), at({12.0f, 0, 0}, 1.5708f));
    // Styled on a copy, so the white paint is unaffected. The yellow outline lands on the white
    // bay of i = 1, the one drawScene leaves without a car, and carries its own lift for lying
    // over it.
    platform::PaintStyle yellow = paint;
    yellow.colour = {1.0f, 0.82f, 0.15f, 1.0f};
    yellow.lineWidth = 0.2f;
    yellow.lift = 0.012f;
    lines.append(platform::makeBayOutline({2.7f, 5.2f}, false, yellow), at({2.7f, 0, -6.0f}));
    return lines;
}

// Multisampled, as on a phone's GPU: the picture is for people to judge.
class Showcase : public render_test::GpuTest<1280, 720, 4> {
  protected:
    void drawScene() {
        platform::Renderer3D& scene = *gpu_->scene;
        auto add = [&](const MeshData& m) { return scene.addMesh(m).mesh; };
        const platform::MeshHandle ground = add(platform::makePlane({600, 600}));
        const platform::MeshHandle paint = add(paintMesh());
        const platform::MeshHandle car = add(carMesh());
        const platform::MeshHandle cone =
            add(platform::makeFrustum(0.22f, 0.03f, 0.7f, 12, platform::Shading::Smooth));
        // Unit boxes get their size from the scale at each draw, so this one mesh serves both the
        // building and its windows.
        const platform::MeshHandle block = add(platform::makeBevelledBox({1, 1, 1}, 0.04f));
        const platform::MeshHandle tree = add(treeMesh());
        const platform::MeshHandle kerb = add(platform::makeBox({1, 1, 1}));

        platform::Environment env;
        // The shadow area is centred on the point the camera looks at, and its radius of 22 takes
        // in the cars, trees and building front.
        env.shadow.focus = {0, 0, -2};
        env.shadow.radius = 22.0f;
        scene.beginFrame(platform::Camera::lookAt({9, 9, 15}, {0, 0, -2}), env, gpu_->size());
        platform::DrawOptions flat;
        flat.castsShadow = false;
        scene.draw(ground, glm::mat4(1.0f), {0.46f, 0.48f, 0.52f, 1}, flat);
        scene.draw(paint, glm::mat4(1.0f), {0.96f, 0.96f, 0.94f, 1}, flat);
        const glm::vec4 paints[] = {{0.93f, 0.26f, 0.24f, 1}, {0.2f, 0.55f, 0.95f, 1},
                                    {0.98f, 0.98f, 0.97f, 1}, {0.3f, 0.78f, 0.45f, 1},
                                    {0.98f, 0.62f, 0.15f, 1}, {0.55f, 0.4f, 0.85f, 1}};
        // Counts cars drawn, not bays, so colours keep rotating across both rows. For i = -3 the
        // back car takes paint 0, for i = -2 the back and front cars take 1 and 2, and after paint
        // 5 it wraps to 0.
        int k = 0;
        for (int i = -3; i <= 3; ++i) {
            if (i != 1) scene.draw(car, at({i * 2.7f, 0, -6.0f}, 3.14159f), paints[k++ % 6]);
            if (i % 2 == 0) scene.draw(car, at({i * 2.7f, 0, 6.0f}), paints[k++ % 6]);
        }
        scene.draw(car, at({3.5f, 0, 1.0f}, 0.4f), {0.98f, 0.85f, 0.2f, 1});  // the player's car
        for (int i = 0; i < 6; ++i)
            scene.draw(cone, at({-2.0f + i * 0.9f, 0.35f, 2.6f}), {1.0f, 0.42f, 0.1f, 1});
        scene.draw(block, at({0, 2.5f, -16}, 0.0f, {26, 5, 4}), {0.93f, 0.86f, 0.74f, 1});
        // The building's front face is at z -14 (-16 plus half of 4). Panes 0.1 deep centred at
        // -13.95 start on that face and stand out from it, so they do not share a visible plane
        // with the wall.
        for (int i = 0; i < 6; ++i)
            scene.draw(block, at({-10.0f + i * 4, 3.0f, -13.95f}, 0.0f, {2, 1.2f, 0.1f}),
                       {0.5f, 0.7f, 0.85f, 1});
        scene.draw(kerb, at({0, 0.1f, -9.3f}, 0.0f, {20, 0.2f, 0.4f}), {0.75f, 0.75f, 0.73f, 1});
        for (float x : {-15.0f, -12.0f, 15.0f, 18.0f})
            scene.draw(tree, at({x, 0, -8.0f}), {0.35f, 0.7f, 0.3f, 1});
        scene.endFrame();
        // The handles are local to this call, so the meshes have to be released here, once the
        // frame has ended.
        for (platform::MeshHandle m : {ground, paint, car, cone, block, tree, kerb}) scene.removeMesh(m);
    }

    // The HUD; returns where the level text was drawn.
    platform::ScreenRect drawHud() {
        platform::Renderer2D& ui = *gpu_->ui;
        ui.begin(gpu_->size());
        platform::RectStyle pill;
        pill.fill = {1, 1, 1, 0.92f};
        pill.cornerRadius = 26;
        pill.shadow = {{0, 4}, 10, {0, 0, 0, 0.3f}};
        ui.drawRect({480, 24, 320, 56}, pill);
        platform::TextStyle title;
        title.font = gpu_->bold.get();
        title.format.size = 30;
        title.format.align = platform::TextAlign::Centre;
        title.anchor = platform::TextAnchor::Middle;
        title.colour = {0.2f, 0.24f, 0.32f, 1};
        // The anchor (640, 52) is the exact middle of the pill: 480 + 320 / 2 and 24 + 56 / 2. The
        // returned rectangle tells the test where to look for ink.
        const platform::ScreenRect level = ui.drawText("LEVEL 12", {640, 52}, title);

        platform::RectStyle coins = pill;
        coins.fill = {0.15f, 0.17f, 0.22f, 0.75f};
        ui.drawRect({1060, 24, 196, 56}, coins);
        platform::RectStyle coin;
        coin.fill = {1.0f, 0.85f, 0.25f, 1};
        coin.fillBottom = glm::vec4(0.95f, 0.62f, 0.1f, 1);
        // A radius of half the 36 pixel side turns the square into a round coin.
        coin.cornerRadius = 18;
        coin.borderWidth = 3;
        coin.borderColour = {0.75f, 0.45f, 0.05f, 1};
        ui.drawRect({1072, 34, 36, 36}, coin);
        platform::TextStyle amount = title;
        amount.format.align = platform::TextAlign::Right;
        amount.colour = {1, 1, 1, 1};
        amount.shadow.colour = {0, 0, 0, 0.5f};
        ui.drawText("1 250", {1236, 52}, amount);

        platform::RectStyle button;
        button.fill = {0.45f, 0.86f, 0.36f, 1};
        button.fillBottom = glm::vec4(0.2f, 0.64f, 0.2f, 1);
        button.cornerRadius = 30;
        button.borderWidth = 4;
        button.borderColour = {1, 1, 1, 1};
        button.shadow = {{0, 6}, 8, {0, 0, 0, 0.35f}};
        ui.drawRect({540, 610, 200, 72}, button);
        platform::TextStyle label = title;
        label.format.size = 36;
        label.colour = {1, 1, 1, 1};
        label.outlineWidth = 3;
        label.outlineColour = {0.1f, 0.4f, 0.1f, 1};
        label.shadow.colour = {0, 0, 0, 0.35f};
        ui.drawText("PARK", {640, 644}, label);

        platform::RectStyle pause = button;
        pause.fill = {1, 1, 1, 0.92f};
        // The style is copied from the green button, so its bottom colour must be dropped or the
        // white pause button would fade to green.
        pause.fillBottom.reset();
        pause.borderWidth = 0;
        pause.cornerRadius = 16;
        ui.drawRect({24, 24, 56, 56}, pause);
        platform::RectStyle bar;
        bar.fill = {0.25f, 0.3f, 0.4f, 1};
        bar.cornerRadius = 3;
        ui.drawRect({40, 38, 8, 28}, bar);
        ui.drawRect({56, 38, 8, 28}, bar);
        ui.end();
        return level;
    }
};

TEST_F(Showcase, CarParkWithHudLooksRight) {
    drawScene();
    // Has to be read before drawHud, which draws over this same picture without clearing it.
    const platform::Image sceneOnly = gpu_->context->readPixels();
    const platform::ScreenRect level = drawHud();
    const platform::Image frame = gpu_->context->readPixels();
    EXPECT_EQ(gpu_->context->samples(), 4);
    // Written before the pixel checks, so the picture is there to look at even when one of them
    // fails.
    const platform::RenderStatus written =
        platform::writePng(frame, render_test::kOutput / "render_showcase.png");
    ASSERT_TRUE(written.ok()) << written.error;

    const glm::u8vec4 sky = frame.pixel(640, 2);
    EXPECT_GT(sky.b, sky.r + 30) << "blue sky at the top: " << show(sky);
    // The point lies inside the pill but left of its centred text. The fill is 0.92 opaque and
    // lets a little of the scene through, hence the tolerance of 12.
    EXPECT_TRUE(near(frame.pixel(500, 52), {1, 1, 1}, 12)) << "title pill: " << show(frame.pixel(500, 52));
    int ink = 0;
    for (int y = static_cast<int>(level.y); y < static_cast<int>(level.y + level.height); ++y) {
        for (int x = static_cast<int>(level.x); x < static_cast<int>(level.x + level.width); ++x) {
            // The title's red is 0.2, about 51 of 255, against a nearly white pill, so a value
            // under 120 counts the solid parts of letters and leaves out their faint edges.
            if (frame.pixel(x, y).r < 120) ++ink;
        }
    }
    EXPECT_GT(ink, 400) << "the level title is drawn";
    // Where no UI was drawn the 3D frame shows through unchanged.
    EXPECT_EQ(frame.pixel(1279, 719), sceneOnly.pixel(1279, 719));
    // This point and the bottom right corner lie clear of every HUD rectangle and its shadow, so
    // they must match exactly.
    EXPECT_EQ(frame.pixel(300, 400), sceneOnly.pixel(300, 400));
}

}  // namespace
