// Results and panels: the dispatcher, the completion and failure sequences, the result panels
// with the progress rule, the ad requests and the two rewards.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "platform/store/saturating.h"
#include "platform/store/store.h"
#include "play/GameManager.h"
#include "play/player.h"
#include "progress/keys.h"
#include "services/FirebaseManager.h"

using namespace platform;

namespace {
constexpr int kCompletionReward = 150;
constexpr double kPauseTimeScale = 0.001;  // not 0: the scene keeps crawling while paused

void show(const GameManager::Object& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
void write(const GameManager::Text& t, const std::string& text) {
    if (TextView* v = t.get()) v->text = text;
}
std::string coins() {
    return std::to_string(Store::GetInt(progress::kPlayerCoins));
}
FirebaseManager* remote() {
    return FirebaseManager::Instance.get();
}
AdsManager* ads() {
    return AdsManager::Instance.get();
}
void logEvent(const std::string& name) {
    if (FirebaseManager* f = remote()) f->LogCustomEvent(name);
}
/// The run's stars, kept as the level's best when they beat it.
int recordStars(Engine& e) {
    // A scene without a player object counts as zero contacts. The best is kept per mode and
    // level, and an equal result writes nothing.
    player* car = e.findObjectOfType<player>();
    const int stars = progress::starsForContacts(car ? car->noofcollisions : 0);
    const std::string key = progress::bestStarsKey(Store::GetString(progress::kModeName), Store::GetInt(progress::kLevelNo));
    if (stars > Store::GetInt(key)) Store::SetInt(key, stars);
    return stars;
}
}  // namespace

// Picks a result or leave action by name; an unknown name does nothing. The completion and failure
// branches only prepare the screen and leave the timed part to panelDelay, while home, retry and
// next start the countdown in onTick.
void GameManager::activePanel(std::string panelName) {
    if (panelName == "pausePanel") {
        // At this scale a 2 s game-time wait lasts about 2000 real seconds, so running sequences
        // all but stop.
        Time::setTimeScale(kPauseTimeScale);
        write(pauseTotalText, coins());
        show(pausePanel, true);
        MediumRectBannerAd();
    } else if (panelName == "resume") {
        Time::setTimeScale(1.0);
        show(pausePanel, false);
    } else if (panelName == "completePanel") {
        // Pays and records stars once per run, however often the completion is dispatched: 100
        // coins become 250, and a second call leaves 250.
        if (addCoinsBool) {
            Store::SetInt(progress::kPlayerCoins,
                          addSaturated(Store::GetInt(progress::kPlayerCoins), kCompletionReward));
            addCoinsBool = false;
            stars = recordStars(engine());
        }
        show(rccDashboard, false);
        // Written after the payment, so the panel shows the new total.
        write(completeTotalText, coins());
        show(parkingImg, true);
        show(adLoadingPanel, true);
        startSequence(panelDelay("complete"));
    } else if (panelName == "failPanel") {
        show(ControlCanvas, false);
        write(failTotalText, coins());
        show(rccDashboard, false);
        startSequence(panelDelay("fail"));
    } else if (panelName == "home") {
        show(loadingpanel, true);
        // The leave countdown runs on frame time, which would barely move at the pause scale.
        Time::setTimeScale(1.0);
        nextButtonClicked = true;
        Store::SetString(progress::kBtnPressed, "home");
    } else if (panelName == "retry" || panelName == "next") {
        show(loadingpanel, true);
        Store::SetString(progress::kBtnPressed, panelName);
        nextButtonClicked = true;
    } else if (panelName == "restart") {
        show(loadingpanel, true);
        // Loads at once, without the countdown that retry and next go through.
        engine().loadScene("buspark");
        // Only if this scene is still there by then, which it is not once the load happens.
        schedule("loadingPanel", 3.0, [this] { loadingPanel(); });
    }
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait. On completion the ad request comes at 2 s, the skip button at
// 7 s and the result panel at 19 s, all in game time.
Routine GameManager::panelDelay(std::string panelName) {
    if (panelName == "complete") {
        co_await waitGameSeconds(2.0);
        show(adLoadingPanel, false);
        showintertisialAd();
        show(DanceObj, true);
        show(ControlCanvas, false);
        co_await waitGameSeconds(5.0);
        show(Skipbtn, true);
        co_await waitGameSeconds(12.0);
        showCompletePanel();
    } else if (panelName == "fail") {
        co_await waitGameSeconds(2.0);
        show(LevelFailedPopUp, true);
        // Real time, so the pop-up stays for 2 s whatever the time scale.
        co_await waitRealSeconds(2.0);
        show(LevelFailedPopUp, false);
        showFailPanel();
    }
}

// Shows the result, then unlocks the next level if this was the newest one.
void GameManager::showCompletePanel() {
    show(NativeAdCanvas, true);
    const std::string mode = Store::GetString(progress::kModeName);
    const int level = Store::GetInt(progress::kLevelNo);
    logEvent(mode + "_Level_Complete_" + std::to_string(level));
    show(Skipbtn, false);
    show(DanceObj, false);
    show(particleOBJ, true);
    show(parkingImg, false);
    show(fxCamera, true);
    show(completePanel, true);
    // The newest unlocked level raises the mode's progress by one, never past its last level; a
    // stored level outside the mode's range (the start reported it) raises nothing.
    std::string_view key = mode == "city" ? progress::kCityCompLevels : progress::kModernCompLevels;
    GameObject* levels = levelsOfMode();
    // Unknown modes stop here on a null container, before the modern key chosen above could be
    // written. With 30 levels and 5 stored, finishing 5 stores 6, finishing 3 changes nothing, and
    // level 30 returns here.
    if (!levels || level < 1 || size_t(level) >= levels->childCount()) return;
    if (level == Store::GetInt(key)) Store::SetInt(key, addSaturated(level, 1));
}

void GameManager::showFailPanel() {
    show(NativeAdCanvas, true);
    logEvent(Store::GetString(progress::kModeName) + "_Level_Failed_" +
             std::to_string(Store::GetInt(progress::kLevelNo)));
    show(failPanel, true);
}

// Both remote flags must be on; without the remote object no ad is requested.
void GameManager::showintertisialAd() {
    FirebaseManager* r = remote();
    if (r && r->isgameplayads && r->isinterstitialAd)
        if (AdsManager* a = ads()) a->ShowInterstitialAdPriority();
}

void GameManager::MediumRectBannerAd() {
    FirebaseManager* r = remote();
    if (!AdsManager::isAdsRemovedByReward && r && r->isgameplayads && r->isMediumRectBanner)
        if (AdsManager* a = ads()) a->ShowMediumRectBanner();
}

void GameManager::HidemdiumrectAd() {
    if (AdsManager* a = ads()) a->HideMediumRectBanner();
}

void GameManager::showRewardedAd() {
    if (AdsManager* a = ads()) a->ShowRewardedAdPriority();
}

// Updates the panel only: the total is read from the store, not changed. The literal 300 is twice
// kCompletionReward, so the two must change together.
void GameManager::RewarededDoubleCoin() {
    write(completeLevelScore, "300");
    write(completeTotalText, coins());
    show(doubleCoinsBtn, false);
}

// Waits 3 s of game time behind the loading panel, then calls goToNext directly, using neither the
// onTick countdown nor the stored button name.
Routine GameManager::SkippLevel() {
    Debug::LogError("called");
    if (GameManager* g = instance.get()) show(g->RewardPanel, false);
    show(loadingpanel, true);
    co_await waitGameSeconds(3.0);
    goToNext();
}
