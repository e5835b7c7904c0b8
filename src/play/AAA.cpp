/*
 * Hands Up to the scheduler once at start, so no per-frame counting is needed here.
 */
#include "play/AAA.h"

#include "platform/core/engine.h"

using namespace platform;

namespace {
constexpr double kMenuDelay = 3.0;  // seconds of game time
const std::string kMenuScene = "Main Menu";
}  // namespace

void AAA::onStart() { schedule("Up", kMenuDelay, [this] { Up(); }); }

void AAA::Up() { engine().loadScene(kMenuScene); }
