#pragma once
// The builders buildPlayUi is made of, one per group of panels; each builds into a canvas and
// sets the GameManager fields of what it builds. Shared layout constants live here so that the
// result panels and the native-ad card never overlap.

#include "ads/AdTypes.h"
#include "play/GameManager.h"
#include "scenes/buspark/ui_parts.h"
#include "scenes/kit/panel_rows.h"

class SmoothFollow;

namespace scenes::buspark {

/// The result cards sit left of centre and the native-ad card right of them, the pair centred on
/// the screen (it fits from 4:3 to 21:9).
inline constexpr glm::vec2 kResultCardOffset{-230.0f, 24.0f};
/// The native-ad card's size and its centre's offset from the screen's centre (canvas units).
inline constexpr glm::vec2 kNativeCardSize{440.0f, 620.0f};
inline constexpr glm::vec2 kNativeCardOffset{460.0f, 24.0f};

/// Makes a button a rewarded-ad button (a panel row's `also`): a SetRewardType of `kind` on it
/// stores the kind, then the controller asks for the ad.
std::function<void(platform::Button&)> rewardButton(GameManager& gm, RewardAdType kind);

/// Pause button, contact counter, level chip, camera button and the control-kind toggles.
void buildHud(GameObject& canvas, GameManager& gm, SmoothFollow* camera);
/// The pause, complete and fail panels and the level-failed pop-up.
void buildResultPanels(GameObject& canvas, GameManager& gm);
/// What the completion shows before its panel: the ad-loading notice, "PARKED!" and the skip button.
void buildCompletionOverlays(GameObject& canvas, GameManager& gm);
/// The skip-level offer, the watch-ads offer, its ad-free confirmation and its no-internet notice.
void buildOfferPanels(GameObject& canvas, GameManager& gm);
/// The sponsored card shown beside the result panels.
void buildNativeAdCard(GameObject& canvas);
/// The full-screen loading panel.
void buildLoadingPanel(GameObject& canvas, GameManager& gm);

}  // namespace scenes::buspark
