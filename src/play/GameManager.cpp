// The level run: scene start, building the level, the leave countdown and the next level.

#include "play/GameManager.h"

#include "ads/AdsManager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/saturating.h"
#include "platform/store/store.h"
#include "platform/vehicle/car_controller.h"
#include "progress/keys.h"
#include "services/FirebaseManager.h"

using namespace platform;

Handle<GameManager> GameManager::instance;

namespace {
// An empty handle is skipped, so an object the scene lacks does not stop the rest of a sequence.
void show(const GameManager::Object& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
void logEvent(const std::string& name) {
    if (FirebaseManager* f = FirebaseManager::Instance.get()) f->LogCustomEvent(name);
}
// The child numbered `number` (1-based) of `parent`; null when there is none.
GameObject* numbered(GameObject* parent, int number) {
    // The lower bound is tested first because size_t(0) - 1 would wrap round to a huge index.
    return parent && number >= 1 ? parent->child(size_t(number) - 1) : nullptr;
}
}  // namespace

void GameManager::onCreate() {
    DrivingSettings::controllerType = ControllerType::Mobile;
    instance = this;
}

// Resets the run's state before setLevels builds the level. `addCoinsBool` re-arms the single
// completion payment, and `timecounter` the leave countdown that onTick runs down.
void GameManager::onStart() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
    bool touch = DrivingSettings::mobileController == MobileController::TouchScreen;
    show(steeringimg, !touch);
    show(touchimg, touch);
    Time::setTimeScale(1.0);
    timecounter = 3.0f;
    addCoinsBool = true;
    nextButtonClicked = false;
    if (AudioSource* audio = engine().findObjectOfType<AudioSource>())
        audio->setVolume(Store::GetFloat(progress::kVol));
    setLevels();
    FirebaseManager* remote = FirebaseManager::Instance.get();
    if (remote && remote->isgameplayads)
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBanner();
    int level = Store::GetInt(progress::kLevelNo);
    if (level == 30) show(skipLevelBtn, false);
    // The offer comes up on levels 4, 6, 8 and so on, unless the reward is already active; level 5
    // gets none.
    if (level >= 4 && level % 2 == 0 && !AdsManager::isAdsRemovedByReward) {
        logEvent("Remove_Ads_For_24_Hours_Show");
        if (TextView* t = noOfAdsLeft.get())
            t->text = "WATCH ADS " + std::to_string(Store::GetInt(progress::kWatchAds)) + "/5";
        show(adsControlPanel, true);
        show(rccDashboard, false);
    }
}

// Level n is child n - 1 of both the mode's level container and its spawn container, so the two
// must keep the same order. An unknown mode returns without building anything.
void GameManager::setLevels() {
    const std::string mode = Store::GetString(progress::kModeName);
    const int level = Store::GetInt(progress::kLevelNo);
    GameObject *levels = nullptr, *spawns = nullptr;
    if (mode == "city") {
        collisions = 4;
        logEvent("City_Level_Start_" + std::to_string(level));
        levels = cityLevels.get();
        spawns = cityModePos.get();
    } else if (mode == "modern") {
        collisions = 5;
        logEvent("Modern_Level_Start_" + std::to_string(level));
        show(modernEnv, true);
        levels = modernLevels.get();
        spawns = modernModePos.get();
    } else {
        return;
    }
    // The stored numbers always match a correctly built scene; anything else is reported, not guessed.
    GameObject* levelRoot = numbered(levels, level);
    GameObject* spawn = numbered(spawns, level);
    const int car = Store::GetInt(progress::kCarNo);
    // Everything is checked before the level is switched on, so a bad number cannot leave a level
    // without its car. Car numbers count from 1: car 1 is cars[0].
    if (!levelRoot || !spawn || car < 1 || size_t(car) > cars.size()) {
        Debug::LogError("the play scene has no level " + std::to_string(level) + " of \"" + mode +
                        "\" or no car " + std::to_string(car));
        return;
    }
    levelRoot->setActive(true);
    engine().instantiate(cars[size_t(car - 1)], spawn->transform().position(), spawn->transform().rotation());
}

void GameManager::setController(int Index) {
    DrivingSettings::mobileController =
        Index == 0 ? MobileController::TouchScreen : MobileController::SteeringWheel;
}

// Idle until activePanel sets `nextButtonClicked`; then about 3 s of frame time pass before the
// stored button name picks the scene.
void GameManager::onTick() {
    if (!nextButtonClicked) return;
    timecounter -= float(Time::deltaTime());
    if (timecounter >= 0.0f) return;
    // Cleared before acting, so the following frames do not ask for the load again.
    nextButtonClicked = false;
    // activePanel stores this name in the same call that starts the countdown; any other value
    // loads nothing.
    const std::string pressed = Store::GetString(progress::kBtnPressed);
    if (pressed == "home")
        engine().loadScene("Main Menu");
    else if (pressed == "retry")
        engine().loadScene("buspark");
    else if (pressed == "next")
        goToNext();
}

// Null also when the mode is known but its handle is empty, so callers must test the result.
GameObject* GameManager::levelsOfMode() const {
    const std::string mode = Store::GetString(progress::kModeName);
    if (mode == "city") return cityLevels.get();
    if (mode == "modern") return modernLevels.get();
    return nullptr;
}

// Reached from the "next" countdown and from SkippLevel. In a mode with 30 levels, level 29 stores
// 30 and reloads the play scene, while level 30 goes to the menu.
void GameManager::goToNext() {
    const std::string mode = Store::GetString(progress::kModeName);
    if (mode != "city" && mode != "modern") return;
    GameObject* levels = levelsOfMode();
    const int level = Store::GetInt(progress::kLevelNo);
    // After the last level, or from a stored level the mode does not have (reported), it is home.
    const bool known = numbered(levels, level) != nullptr;
    if (!known)
        Debug::LogError("the play scene has no level " + std::to_string(level) + " of \"" + mode + "\"");
    // `known` must come first: `levels` may be null when it is false.
    if (!known || levels->childCount() == size_t(level)) {
        engine().loadScene("Main Menu");
        return;
    }
    // Stored before the load, because the new scene's setLevels reads the level number from the
    // store.
    Store::SetInt(progress::kLevelNo, addSaturated(level, 1));
    engine().loadScene("buspark");
}

// Hides the panel, despite the bare name; activePanel schedules it after a restart.
void GameManager::loadingPanel() { show(loadingpanel, false); }
// panelDelay shows the same button itself during the completion sequence.
void GameManager::SkipBtn() { show(Skipbtn, true); }
