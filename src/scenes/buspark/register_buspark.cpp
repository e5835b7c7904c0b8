#include "scenes/buspark/register_buspark.h"

#include "scenes/buspark/play_scene.h"

namespace scenes::buspark {

void registerScenes(platform::Engine& engine) { registerPlayScene(engine); }

}  // namespace scenes::buspark
