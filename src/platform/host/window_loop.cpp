#include "window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/device/device.h"
#include "platform/host/app_host.h"
#include "platform/host/graphics.h"
#include "platform/host/key_names.h"
#include "platform/host/runtime.h"
#include "platform/input/input.h"

namespace platform {

namespace {

/// Whether the window is away from the player: minimised or without focus is the background,
/// as a phone's app switcher is. The engine hears each change once, as a pause or a resume.
struct WindowPresence {
    bool minimised = false, unfocused = false, away = false;
    void update(Engine& engine) {
        const bool now = minimised || unfocused;
        if (now != away) engine.postAppPause(now);
        away = now;
    }
};

/// Feeds one SDL event to the engine; false when the app should end.
bool handle(const SDL_Event& e, Engine& engine, GraphicsContext& ctx, WindowPresence& presence) {
    auto* input = engine.service<InputModule>();
    // Mouse coordinates are window points; input and the UI work in drawable pixels (high-DPI
    // screens), origin top-left as SDL reports them.
    glm::vec2 scale = glm::vec2(ctx.drawableSize()) / glm::max(glm::vec2(ctx.windowSize()), glm::vec2(1.0f));
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            input->push({e.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::PointerDown : RawInput::Kind::PointerUp, 0,
                         glm::vec2(e.button.x, e.button.y) * scale, "", 0.0f});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input->push({RawInput::Kind::PointerMove, 0, glm::vec2(e.motion.x, e.motion.y) * scale, "", 0.0f});
            break;
        case SDL_MOUSEWHEEL: input->push({RawInput::Kind::Wheel, 0, {}, "", float(e.wheel.y)}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            RawInput::Kind kind = e.type == SDL_FINGERDOWN   ? RawInput::Kind::PointerDown
                                  : e.type == SDL_FINGERUP ? RawInput::Kind::PointerUp
                                                           : RawInput::Kind::PointerMove;
            // Finger ids start above the mouse's 0.
            input->push({kind, int64_t(e.tfinger.fingerId) + 1,
                         glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(ctx.drawableSize()), "", 0.0f});
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                ctx.setFullscreen(!ctx.fullscreen());
                break;
            }
            input->push({RawInput::Kind::KeyDown, 0, {}, keyName(e.key.keysym.sym), 0.0f});
            break;
        case SDL_KEYUP: input->push({RawInput::Kind::KeyUp, 0, {}, keyName(e.key.keysym.sym), 0.0f}); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) presence.minimised = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) presence.minimised = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) presence.unfocused = true, engine.postAppFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) presence.unfocused = false, engine.postAppFocus(true);
            presence.update(engine);
            break;
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's names are the input module's; sticks run -32768..32767, triggers 0..32767.
            if (const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis)))
                input->push({RawInput::Kind::PadAxis, 0, {}, name, float(e.caxis.value) / 32767.0f});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button))) {
                auto kind = e.type == SDL_CONTROLLERBUTTONDOWN ? RawInput::Kind::PadButtonDown : RawInput::Kind::PadButtonUp;
                input->push({kind, 0, {}, name, 0.0f});
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: engine.postAppPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine.postAppPause(false); break;
        default: break;
    }
    return true;
}

}  // namespace

int runWindow(AppHost& host, Runtime& runtime, const std::optional<std::string>& scene) {
    Graphics* g = runtime.graphics();
    if (!g) return 1;
    host.start(scene);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool shown = false;
    WindowPresence presence;
    for (;;) {
        Engine& engine = host.engine();
        SDL_Event e;
        bool running = true;
        while (SDL_PollEvent(&e)) running = handle(e, engine, *g->context, presence) && running;
        if (!running || runtime.device().quit().requested()) break;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.service<InputModule>()->setScreenSize(g->context->drawableSize());
        engine.runFrame(dt);
        g->context->present();
        if (shown) continue;
        // The mark a cold-start measurement waits for.
        host.log().info("first frame on screen");
        shown = true;
        // Gamepads drive and rumble; looking for them waits for the device list, so only once
        // the player sees the game. Controllers plugged in later arrive as events.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
    }
    host.stop();
    return 0;
}

int runScreenshot(AppHost& host, Runtime& runtime, const std::optional<std::string>& scene, long frames,
                  const std::filesystem::path& file) {
    host.start(scene);
    Engine& engine = host.engine();
    for (long i = 0; i + 1 < frames; ++i) engine.runFrame(1.0 / 60.0);
    auto picture = runtime.renderOneFrame(engine, 1.0 / 60.0);
    if (!picture) return 1;
    RenderStatus written = writePng(*picture, file);
    if (!written.ok()) {
        host.log().error("cannot write the screenshot: " + written.error);
        return 1;
    }
    host.log().info("screenshot written to " + file.string());
    return 0;
}

}  // namespace platform
