#include "scenes/buspark/play_ui.h"

#include "ads/SetRewardType.h"
#include "cameras/SmoothFollow.h"
#include "platform/core/engine.h"
#include "scenes/buspark/look_around.h"
#include "scenes/buspark/panels.h"
#include "scenes/kit/driving_controls.h"

namespace scenes {

using namespace platform;

namespace buspark {

std::function<void(Button&)> rewardButton(GameManager& gm, RewardAdType kind) {
    return [&gm, kind](Button& button) {
        auto& type = button.gameObject().addComponent<SetRewardType>();
        type.currentRewardAdType = kind;
        kit::wire(button, type, &SetRewardType::SetCurrentRewardAdType);
        kit::wire(button, gm, &GameManager::showRewardedAd);
    };
}

}  // namespace buspark

namespace {

/// A canvas that scales with the screen's height: a landscape phone game keeps its vertical
/// layout on every aspect and wider screens just get more room at the sides.
GameObject& playCanvas(Engine& e, const std::string& name, int sortOrder) {
    GameObject& c = kit::canvas(e, name, sortOrder);
    c.getComponent<Canvas>()->matchHeight = 1.0f;
    return c;
}

}  // namespace

void buildPlayUi(Engine& e, GameManager& gm, SmoothFollow* camera) {
    // Draw order, bottom to top: controls, HUD, panels, the native-ad card, offers, loading.
    GameObject& controls = playCanvas(e, "ControlCanvas", 1);
    DrivingControls driving = buildDrivingControls(controls);
    gm.ControlCanvas = &controls;
    gm.rccDashboard = driving.dashboard;

    GameObject& hud = playCanvas(e, "HUDCanvas", 2);
    buspark::buildHud(hud, gm, camera);
    if (camera) {
        SteeringWheel* wheel = driving.controls->wheel.get();
        buspark::buildLookAround(hud, camera->gameObject(), wheel ? &wheel->gameObject() : nullptr);
    }
    GameObject& panels = playCanvas(e, "PanelCanvas", 10);
    buspark::buildCompletionOverlays(panels, gm);
    buspark::buildResultPanels(panels, gm);

    GameObject& native = playCanvas(e, "NativeAdCanvas", 11);
    buspark::buildNativeAdCard(native);
    native.setActive(false);
    gm.NativeAdCanvas = &native;

    buspark::buildOfferPanels(playCanvas(e, "OfferCanvas", 12), gm);
    buspark::buildLoadingPanel(playCanvas(e, "LoadingCanvas", 20), gm);
}

}  // namespace scenes
