#pragma once
// The game's own classes and scenes on a test app.

#include <string>

#include "scenes/game_scenes.h"
#include "support/test_app.h"

namespace platform::testing {

/// An app of the game's scenes, started on `firstScene`; the game's classes are registered on
/// the way.
inline TestAppOptions gameScenes(std::string firstScene = scenes::firstScene()) {
    scenes::registerClasses();
    TestAppOptions o;
    o.firstScene = std::move(firstScene);
    o.scenes = [](Engine& e) { scenes::registerScenes(e); };
    return o;
}

/// The game's app on a fresh data folder with the bare host: no graphics, sound or runtime
/// services.
class BareGameApp : public TestApp {
  public:
    BareGameApp() : TestApp(options()) {}

  private:
    static TestAppOptions options() {
        TestAppOptions o = gameScenes();
        o.runtime = false;
        return o;
    }
};

}  // namespace platform::testing
