#pragma once
// The first scene's controller: it holds the player on the loading screen for a fixed time,
// then shows the tap-to-start control; the tap may ask for the one-time interstitial and loads
// the next scene. What the screen does meanwhile (and how it looks) is the scene's own business.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_elements.h"

class Loading : public platform::Behaviour {
public:
    /// The scene the tap loads (scene data; the menu scene).
    std::string LoadingSceneName;
    /// A progress slider of the scene data; switched off at start and never used.
    platform::Handle<platform::Slider> sliderBar;
    /// The tap-to-start control, off in the scene data, wired to LoadScene.
    platform::Handle<platform::GameObject> TapToStart;
    /// Seconds of frame time left before TapToStart shows; keeps falling below 0.
    float counter = 20.0f;

    /// Asks for the one-time interstitial when the remote switch for it is on at this moment,
    /// then loads LoadingSceneName without waiting for the ad.
    void LoadScene();

protected:
    void onStart() override;
    void onTick() override;
};
