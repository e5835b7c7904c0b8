#include "scenes/loading/loading_scene.h"

#include "menu/Loading.h"
#include "platform/core/engine.h"
#include "scenes/kit/brand.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/panel_parts.h"
#include "scenes/loading/ads_controller.h"
#include "scenes/loading/loading_screen.h"
#include "services/FirebaseManager.h"
#include "services/GDPRScript.h"

namespace scenes::loading {

using namespace platform;
using kit::At;
using glm::vec2;
using glm::vec4;

namespace {

constexpr float kTrackWidth = 1000.0f;
constexpr float kTrackHeight = 44.0f;
constexpr vec2 kPillSize{760.0f, 150.0f};

/// The controllers that live for the whole run (ads, remote settings and analytics), and the
/// consent flow, which belongs to this scene alone: it runs once per app start.
void addPersistentControllers(Engine& engine) {
    addAdsController(engine);
    engine.createObject("FirebaseManager").addComponent<FirebaseManager>();
    engine.createObject("GDPR").addComponent<GDPRScript>();
}

/// The bar under the title: the caption of the running step above a rounded track and its fill,
/// the share done to the right of the track.
void buildProgress(GameObject& root, LoadingScreen& screen) {
    GameObject& group = root.createChild("Progress");
    group.addComponent<RectTransform>().place({0.5f, 0.5f}, {kTrackWidth, 220}, {0, 180});
    screen.progress = &group;
    auto& caption = kit::label(group, "Caption", "", {{0.5f, 0}, {kTrackWidth, 60}, {0, 0}}, kit::size::body);
    screen.caption = &caption;
    GameObject& track = kit::box(group, "Track", {{0.5f, 0.5f}, {kTrackWidth, kTrackHeight}, {0, 0}},
                                 {0.03f, 0.05f, 0.12f, 0.75f}, {0.06f, 0.09f, 0.18f, 0.75f}, kTrackHeight / 2);
    auto* t = track.getComponent<ImageView>();
    t->borderWidth = 3;
    t->borderColour = {1, 1, 1, 0.25f};
    constexpr float inset = 7.0f;
    GameObject& fill = kit::box(track, "Fill", {{0, 0.5f}, {0, kTrackHeight - 2 * inset}, {inset, 0}}, kit::colour::accent,
                                kit::colour::accentDark, (kTrackHeight - 2 * inset) / 2);
    screen.fill = fill.getComponent<RectTransform>();
    screen.trackWidth = kTrackWidth - 2 * inset;
    auto& percent = kit::label(group, "Percent", "0%", {{1, 0.5f}, {140, 60}, {150, 0}}, kit::size::body, kit::colour::accent);
    screen.percent = &percent;
    kit::label(group, "Tip", "Tip: park in the painted bay without touching anything on the way.",
               {{0.5f, 1}, {1300, 50}, {0, -5}}, kit::size::small, {1, 1, 1, 0.7f}, false);
}

/// The tap-to-start control: the whole screen is the button, a big breathing pill says so.
GameObject& buildTapToStart(GameObject& root, Loading& loading, LoadingScreen& screen) {
    GameObject& tap = kit::layer(root, "TapToStart");
    tap.addComponent<ImageView>().colour = vec4(0.0f);
    kit::wire(tap.addComponent<Button>(), loading, &Loading::LoadScene);
    GameObject& pill = kit::box(tap, "Pill", {{0.5f, 0.5f}, kPillSize, {0, 170}}, kit::colour::primary,
                                kit::colour::primaryDark, kPillSize.y / 2);
    auto* img = pill.getComponent<ImageView>();
    img->borderWidth = 6;
    img->borderColour = kit::colour::paper;
    img->shadowColour = kit::colour::shadow;
    img->shadowOffset = {0, 12};
    img->shadowBlur = 24;
    auto& text = kit::label(pill, "Text", "TAP TO START", {{0.5f, 0.5f}, kPillSize, {0, -4}}, 80);
    text.outlineWidth = 5;
    text.outlineColour = {0.05f, 0.3f, 0.12f, 1};
    screen.tapToStart = &tap;
    screen.pill = pill.getComponent<RectTransform>();
    screen.pillSize = kPillSize;
    tap.setActive(false);
    return tap;
}

void buildLoadingScene(Engine& e) {
    addPersistentControllers(e);

    GameObject& canvas = kit::canvas(e, "LoadingCanvas");
    // Landscape: the height decides the scale, so 4:3 to 21:9 only change the width.
    canvas.getComponent<Canvas>()->matchHeight = 1.0f;
    GameObject& root = kit::layer(canvas, "Screen");
    kit::backdrop(root);
    kit::titleLogo(root, {0, -190});

    GameObject& controller = e.createObject("Loading");
    auto& loading = controller.addComponent<Loading>();
    loading.LoadingSceneName = kNextScene;
    // The stock slider the controller switches off; the screen draws its own bar instead.
    loading.sliderBar = &kit::slider(root, "sliderBar", {{0.5f, 1}, {600, 40}, {0, -40}}, 0.0f);
    auto& screen = controller.addComponent<LoadingScreen>();
    screen.steps = loadingWork(e);
    buildProgress(root, screen);
    loading.TapToStart = &buildTapToStart(root, loading, screen);
}

}  // namespace

void registerLoadingScene(Engine& engine) { engine.registerScene(kSceneName, buildLoadingScene); }

}  // namespace scenes::loading
