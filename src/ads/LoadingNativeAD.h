#pragma once
// Despite its name, shows the ad controller's medium rectangle while its object is on (in the
// menu and play scenes, under their remote switches) and hides it whenever the object goes off.

#include <string>

#include "platform/core/behaviour.h"

class LoadingNativeAD : public platform::Behaviour {
  public:
    /// Not read.
    std::string SceneName;

  protected:
    void onEnable() override;
    void onDisable() override;
};
