// The main menu's layout against the car on show: at every screen shape the menu supports, the
// sibling games' tray and the promotion picture stay clear of the car (whichever way the
// turntable has turned it) and of the menu's buttons, and lie on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera.h"
#include "platform/render/scene_render.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_module.h"
#include "support/game_app.h"

namespace {

using namespace platform;

struct Aspect {
    const char* name;
    glm::ivec2 size;
};
void PrintTo(const Aspect& a, std::ostream* os) { *os << a.name; }

bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const UiRect& r, glm::vec2 screen) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y;
}

/// The pixels the car's body covers, as the renderer projects its meshes from the main camera
/// (its contact shadow on the disc left out).
std::optional<UiRect> carOnScreen(Engine& e, GameObject& car, glm::vec2 screen) {
    SceneCamera* cam = RenderModule::mainCamera(e);
    if (!cam) return std::nullopt;
    const Transform& t = cam->transform();
    Camera view = Camera::fromPose(RenderModule::toRender(t.position()), RenderModule::toRender(t.rotation()));
    view.fovYDegrees = cam->fieldOfView;
    view.nearPlane = cam->nearClip;
    view.farPlane = cam->farClip;
    const glm::mat4 toClip = view.projection(screen.x / screen.y) * view.view;
    UiRect r{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy() || o.name() == "Shadow") return;
        if (auto* mesh = o.getComponent<MeshRenderer>(); mesh && mesh->mesh) {
            const MeshBounds b = mesh->mesh->bounds();
            const glm::mat4 world = o.transform().localToWorld();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
                const glm::vec4 clip = toClip * glm::vec4(RenderModule::toRender(glm::vec3(world * glm::vec4(local, 1))), 1);
                const glm::vec2 px{(clip.x / clip.w + 1) / 2 * screen.x, (1 - clip.y / clip.w) / 2 * screen.y};
                r.min = glm::min(r.min, px);
                r.max = glm::max(r.max, px);
            }
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    visit(car);
    if (r.min.x > r.max.x) return std::nullopt;
    return r;
}

class MenuLayout : public ::testing::TestWithParam<Aspect> {};

TEST_P(MenuLayout, PromotionsStayClearOfTheCarOnShowAndTheButtons) {
    const glm::ivec2 size = GetParam().size;
    platform::testing::TestAppOptions o = platform::testing::gameScenes("Main Menu");
    o.size = size;
    platform::testing::TestApp app(o);
    app.host().start();
    app.frames(3);
    Engine& e = app.engine();
    ASSERT_EQ(e.activeSceneName(), "Main Menu");
    GameObject* table = e.findPath("carRotatio");
    GameObject* tray = e.findPath("MenuCanvas/menuPanel/SiblingGames");
    GameObject* card = e.findPath("MenuCanvas/menuPanel/PromoCard");
    GameObject* menu = e.findPath("MenuCanvas/menuPanel");
    ASSERT_TRUE(table && tray && card && menu);
    // What the picture's arrival does: the card shows.
    card->setActive(true);
    app.frames(1);
    GameObject* car = nullptr;
    for (size_t i = 0; i < table->childCount() && !car; ++i)
        if (table->child(i)->activeSelf() && table->child(i)->name().starts_with("Car")) car = table->child(i);
    ASSERT_TRUE(car) << "no car on show";

    auto* ui = e.service<UiModule>();
    const glm::vec2 screen(size);
    const std::optional<UiRect> trayAt = ui->screenRect(e, *tray), cardAt = ui->screenRect(e, *card);
    ASSERT_TRUE(trayAt && cardAt);
    for (const UiRect& r : {*trayAt, *cardAt}) EXPECT_TRUE(inside(r, screen));
    EXPECT_FALSE(overlap(*trayAt, *cardAt));

    // The turntable's whole turn: the car at every heading the player sees in the menu.
    const glm::quat start = table->transform().rotation();
    for (int deg = 0; deg < 360; deg += 15) {
        table->transform().setRotation(start * glm::angleAxis(glm::radians(float(deg)), glm::vec3(0, 1, 0)));
        const std::optional<UiRect> carAt = carOnScreen(e, *car, screen);
        ASSERT_TRUE(carAt);
        EXPECT_FALSE(overlap(*trayAt, *carAt)) << "tray at " << deg << " degrees";
        EXPECT_FALSE(overlap(*cardAt, *carAt)) << "picture at " << deg << " degrees";
    }
    table->transform().setRotation(start);

    // Nor do they cover any of the menu's own buttons.
    std::function<void(GameObject&)> visit = [&](GameObject& b) {
        if (!b.activeInHierarchy() || &b == tray || &b == card) return;
        if (b.getComponent<Button>()) {
            if (auto r = ui->screenRect(e, b)) {
                for (const UiRect& promo : {*trayAt, *cardAt}) EXPECT_FALSE(overlap(promo, *r)) << b.name();
            }
        }
        for (size_t i = 0; i < b.childCount(); ++i) visit(*b.child(i));
    };
    visit(*menu);
}

/// An ad strip along the top edge.
struct TopStrip : OverlayElement {
    UiRect region;
    bool shown() const override { return true; }
    UiRect hitRegion(glm::ivec2) const override { return region; }
};

// A banner at the top, as wide as the controller asks (three quarters of a 1080-pixel-high
// screen), hides nothing of the main menu: the logo's sign and title, with no room to move down
// (the car is under them), switch off rather than showing half of themselves (the tagline stays);
// the coin counter moves down out from under it and the sibling tray and the promotion picture
// follow it, each clear of the one above. All comes back once the banner is gone.
TEST_P(MenuLayout, ABannerAtTheTopHidesNothingOfTheMenu) {
    const glm::vec2 size(GetParam().size);
    platform::testing::TestAppOptions o = platform::testing::gameScenes("Main Menu");
    o.size = GetParam().size;
    platform::testing::TestApp app(o);
    app.host().start();
    app.frames(3);
    Engine& e = app.engine();
    GameObject* mark = e.findPath("MenuCanvas/menuPanel/Logo/Mark");
    GameObject* tagline = e.findPath("MenuCanvas/menuPanel/Logo/Tagline");
    GameObject* card = e.findPath("MenuCanvas/menuPanel/PromoCard");
    auto* overlay = e.service<OverlayModule>();
    ASSERT_TRUE(mark && tagline && card && overlay);
    card->setActive(true);
    app.frames(2);
    EXPECT_TRUE(mark->activeInHierarchy());
    auto* ui = e.service<UiModule>();
    const char* const column[] = {"TopCanvas/Coins", "MenuCanvas/menuPanel/SiblingGames", "MenuCanvas/menuPanel/PromoCard"};
    auto rectOf = [&](const char* path) { return ui->screenRect(e, *e.findPath(path)).value_or(UiRect{}); };
    std::vector<UiRect> own;
    for (const char* path : column) own.push_back(rectOf(path));

    TopStrip banner;
    const float width = size.x * std::min(0.75f, size.y / 1440.0f);
    banner.region = {{(size.x - width) / 2, 0}, {(size.x + width) / 2, size.y * 0.14f}};
    overlay->add(banner);
    app.frames(4);  // each element of the column settles a frame after the one above it
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(tagline->activeInHierarchy());
    UiRect above = banner.region;
    for (const char* path : column) {
        const UiRect r = rectOf(path);
        EXPECT_FALSE(overlap(r, banner.region)) << path;
        EXPECT_FALSE(overlap(r, above)) << path;
        EXPECT_TRUE(inside(r, size)) << path;
        above = r;
    }
    overlay->remove(banner);
    app.frames(4);
    EXPECT_TRUE(mark->activeInHierarchy());
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(rectOf(column[i]).min, own[i].min) << column[i];
        EXPECT_EQ(rectOf(column[i]).max, own[i].max) << column[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, MenuLayout,
                         ::testing::Values(Aspect{"Wide16x9", {1280, 720}}, Aspect{"Full16x9", {1920, 1080}},
                                           Aspect{"Classic4x3", {1024, 768}}, Aspect{"Ultra21x9", {2560, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
