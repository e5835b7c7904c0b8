#include "platform/device/vibrator.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr Uint16 kLowMotor = 0xc000;   // the heavy motor, a little below full
constexpr Uint16 kHighMotor = 0xffff;  // the light motor, full

}  // namespace

bool Vibrator::vibrate() {
    bool rumbled = false;
    // Only controllers someone already opened (the input layer owns them); never open one here.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            SDL_GameController* controller =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (controller != nullptr &&
                SDL_GameControllerRumble(controller, kLowMotor, kHighMotor, kVibrateMs) == 0)
                rumbled = true;
        }
    }
    if (!rumbled) log_.info(kVibrateLogLine);
    return rumbled;
}

}  // namespace platform
