#include "menu/Loading.h"

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "services/FirebaseManager.h"

using namespace platform;

void Loading::onStart() {
    counter = 20.0f;
    if (Slider* s = sliderBar.get()) s->gameObject().setActive(false);
}

void Loading::onTick() {
    counter -= float(Time::deltaTime());
    if (counter < 0.0f)
        if (GameObject* tap = TapToStart.get()) tap->setActive(true);
}

void Loading::LoadScene() {
    // Read now, not at start: a fetch that lands while the player waits decides.
    FirebaseManager* settings = FirebaseManager::Instance.get();
    if (settings && settings->istaptostart)
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitialOneTimeShow();
    engine().loadScene(LoadingSceneName);
}
