/*
 * Describes the play classes to the global registry under their string names, with one callback
 * per class that lists its fields and operations. registerPlay() defines the controller, the car
 * and the props, then fills the reward receivers with callbacks that find the controller only when
 * they run.
 */
#include "play/register_play.h"

#include "ads/RewardReceivers.h"
#include "platform/core/class_registry.h"
#include "play/AAA.h"
#include "play/BoxColliderOffset.h"
#include "play/ColorLerp.h"
#include "play/GameManager.h"
#include "play/Move.h"
#include "play/TrafficLightsControl1.h"
#include "play/animationScript.h"
#include "play/forcescript.h"
#include "play/lifter.h"
#include "play/ontrigger.h"
#include "play/player.h"

using platform::ClassDef;
using platform::ClassRegistry;

namespace {

void defineGameManager(ClassDef<GameManager>& c) {
    // The scene controller starts and ticks before the behaviours that rely on it.
    c.priority(-100);
    // The static handle through which the car and the reward callbacks reach the live controller.
    INSTANCE(c, instance);
    FIELD(c, cityLevels);
    FIELD(c, modernLevels);
    FIELD(c, cityModePos);
    FIELD(c, modernModePos);
    FIELD(c, modernEnv);
    FIELD(c, touchimg);
    FIELD(c, steeringimg);
    FIELD(c, ControlCanvas);
    FIELD(c, rccDashboard);
    FIELD(c, loadingpanel);
    FIELD(c, pausePanel);
    FIELD(c, failPanel);
    FIELD(c, completePanel);
    FIELD(c, LevelFailedPopUp);
    FIELD(c, parkingImg);
    FIELD(c, adLoadingPanel);
    FIELD(c, DanceObj);
    FIELD(c, Skipbtn);
    FIELD(c, particleOBJ);
    FIELD(c, fxCamera);
    FIELD(c, RewardPanel);
    FIELD(c, doubleCoinsBtn);
    FIELD(c, skipLevelBtn);
    FIELD(c, NativeAdCanvas);
    FIELD(c, adsControlPanel);
    FIELD(c, adsFreeForDayPanel);
    FIELD(c, noInternetPanel);
    FIELD(c, collisiontext);
    FIELD(c, pauseTotalText);
    FIELD(c, failTotalText);
    FIELD(c, completeTotalText);
    FIELD(c, completeLevelScore);
    FIELD(c, stars);
    FIELD(c, noOfAdsLeft);
    FIELD(c, collisions);
    FIELD(c, addCoinsBool);
    FIELD(c, nextButtonClicked);
    FIELD(c, timecounter);
    // Operations are listed by member name, so renaming or removing a method of GameManager means
    // changing its entry here as well.
    OP(c, setLevels);
    OP(c, setController);
    OP(c, goToNext);
    OP(c, loadingPanel);
    OP(c, SkipBtn);
    OP(c, activePanel);
    OP(c, showCompletePanel);
    OP(c, showFailPanel);
    OP(c, showintertisialAd);
    OP(c, MediumRectBannerAd);
    OP(c, HidemdiumrectAd);
    OP(c, showRewardedAd);
    OP(c, RewarededDoubleCoin);
    OP(c, RemoveAdsOnWatchAds);
    OP(c, adsFreeForDayClose);
    OP(c, adsControlExit);
    OP(c, noInternetAvailable);
    OP(c, noInternetExit);
    OP(c, AD_Zarnik);
    OP(c, AD_Quolby);
    OP(c, AD_Ferrand);
    OP(c, AD_Tobbit);
    OP(c, AD_Wexley);
    OP(c, SkippLevel);
}

// The entries are scalars and handles; playerObj, an object template, is not among them.
void definePlayer(ClassDef<player>& c) {
    FIELD(c, playerSpawnPoint);
    FIELD(c, myConfetti);
    FIELD(c, noofcollisions);
    FIELD(c, openforcollision);
    FIELD(c, triggercount);
    FIELD(c, soundObj);
    FIELD(c, collisiontxt);
    OP(c, collision);
    OP(c, playerDance);
}

void defineProps(ClassRegistry& r) {
    // lifter, ontrigger and forcescript fill liftAnimator, animator and rb in onStart, so a value
    // set through the registry before then is replaced. The animator of animationScript differs:
    // it is scene data that the class only reads.
    r.define<lifter>("lifter", [](ClassDef<lifter>& c) { FIELD(c, liftAnimator); });
    r.define<ontrigger>("ontrigger", [](ClassDef<ontrigger>& c) { FIELD(c, animator); });
    r.define<animationScript>("animationScript", [](ClassDef<animationScript>& c) {
        FIELD(c, animator);
        OP(c, animationRun);
        OP(c, UnChild);
        OP(c, CameraOff);
    });
    r.define<forcescript>("forcescript", [](ClassDef<forcescript>& c) {
        FIELD(c, thrust);
        FIELD(c, rb);
    });
    r.define<BoxColliderOffset>("BoxColliderOffset", [](ClassDef<BoxColliderOffset>& c) {
        FIELD(c, boxColliderOffset);
        OP(c, ResetPositions);
    });
    // Defined with no fields or operations, so the registry knows the class by name alone.
    r.define<Move>("Move", [](ClassDef<Move>&) {});
    r.define<TrafficLightsControl1>("TrafficLightsControl1", [](ClassDef<TrafficLightsControl1>& c) {
        FIELD(c, red);
        FIELD(c, yellow);
        FIELD(c, green);
        FIELD(c, timer1);
    });
    // The colour list has no field form in the registry (it holds scalars and references only).
    r.define<ColorLerp>("ColorLerp", [](ClassDef<ColorLerp>& c) {
        FIELD(c, meshRenderer);
        FIELD(c, lerpTime);
        FIELD(c, colorIndex);
        FIELD(c, time);
    });
    r.define<AAA>("AAA", [](ClassDef<AAA>& c) { OP(c, Up); });
}

/// The play scene's receivers of the reward dispatch, each on the live controller only.
void connectRewards(RewardReceivers& to) {
    // Wraps an action so that the controller is looked up at each call, not at connection time.
    // The receivers can therefore be connected before a play scene exists, and a reward that
    // arrives with no live controller does nothing here. The action is captured by value because
    // the parameter is gone by the time the callback runs.
    auto onController = [](auto action) {
        return [action] {
            if (GameManager* g = GameManager::instance.get()) action(*g);
        };
    };
    to.playRemoveAdsOnWatchAds = onController([](GameManager& g) { g.RemoveAdsOnWatchAds(); });
    // SkippLevel() returns a sequence, so its result is handed to startSequence() on the same
    // controller instead of being dropped.
    to.playSkippLevel = onController([](GameManager& g) { g.startSequence(g.SkippLevel()); });
    to.playRewarededDoubleCoin = onController([](GameManager& g) { g.RewarededDoubleCoin(); });
    to.playHideRewardPanel = onController([](GameManager& g) {
        // The panel has its own check because its handle can be empty while the controller is
        // alive.
        if (platform::GameObject* panel = g.RewardPanel.get()) panel->setActive(false);
    });
}

}  // namespace

// The receivers are assigned rather than added to, so a repeated call replaces them with
// equivalent callbacks instead of paying a reward twice.
void registerPlay() {
    ClassRegistry& r = ClassRegistry::global();
    r.define<GameManager>("GameManager", defineGameManager);
    r.define<player>("player", definePlayer);
    defineProps(r);
    connectRewards(RewardReceivers::global());
}
