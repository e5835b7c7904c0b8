#pragma once
// The ad controller as the first scene makes it, with the build's ad settings and its panels.

namespace platform {
class Engine;
}

namespace scenes::loading {

/// A root object "AdsManager" with the controller, configured, and its four reward panels.
void addAdsController(platform::Engine& engine);

}  // namespace scenes::loading
