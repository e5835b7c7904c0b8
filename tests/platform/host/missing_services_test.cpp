// Every facade over an engine service, in a run that lacks the service (headless without sound,
// a test without a store): the call does nothing, answers a neutral value, and the run's log
// names the missing service once, however often it is asked.

#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/ui_module.h"

namespace platform {
namespace {

struct Case {
    const char* facade;
    const char* logged;                 ///< the missing service as the error line names it
    std::function<bool(Engine&)> call;  ///< makes the calls; true when each answered the neutral value
};

size_t linesWith(const Log& log, const std::string& fragment) {
    size_t n = 0;
    for (const LogLine& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST(MissingServices, FacadesDoNothingAndSayOnce) {
    const Case cases[] = {
        {"Store", "no save store", [](Engine&) {
             Store::SetInt("coins", 5);
             Store::SetFloat("volume", 0.5f);
             Store::SetString("name", "x");
             return Store::GetInt("coins") == 0 && Store::GetFloat("volume") == 0.0f && Store::GetString("name").empty() &&
                    !Store::HasKey("coins");
         }},
        {"Input", "no input module", [](Engine&) {
             Screen::lockCursor(true);
             Screen::showCursor(false);
             return Input::touchCount() == 0 && !Input::GetMouseButton(0) && !Input::GetKey("space") &&
                    !Input::GetKeyUp("space") && Input::GetAxis("Horizontal") == 0.0f && Screen::width() == InputState{}.screen.x &&
                    Screen::height() == InputState{}.screen.y;
         }},
        {"Gui", "no UI module", [](Engine&) { return !Gui::RepeatButton({{0, 0}, {100, 100}}, nullptr); }},
        {"Device", "no device", [](Engine&) {
             Device::vibrate();
             Device::quit();
             return Device::reachability() == Reachability::NotReachable && !Device::openUrl("https://example.org");
         }},
        {"AudioSource", "no sound", [](Engine& e) {
             auto& source = e.createObject("Speaker").addComponent<AudioSource>();
             source.clip = std::make_shared<AudioClip>();
             source.play();
             source.setVolume(0.5f);
             source.stop();
             return !source.isPlaying();
         }},
    };
    for (const Case& c : cases) {
        Log log(false);
        Engine engine(log);
        engine.registerScene("bare", [](Engine&) {});
        engine.startFirstScene("bare");
        EXPECT_TRUE(c.call(engine)) << c.facade;
        EXPECT_TRUE(c.call(engine)) << c.facade;
        engine.runFrame(1.0 / 60.0);
        EXPECT_EQ(linesWith(log, c.logged), 1u) << c.facade;
        EXPECT_EQ(log.lines().size(), 1u) << c.facade;
    }
}

}  // namespace
}  // namespace platform
