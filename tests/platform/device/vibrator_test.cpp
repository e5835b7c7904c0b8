// Vibration through SDL's virtual game controllers: a fake pad whose rumble callback records
// what it was asked to do.

#include "platform/device/vibrator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

struct FakePad {
    int rumbles = 0;
    Uint16 low = 0, high = 0;
    int answer = 0;  // what the pad's rumble returns: 0 = done, -1 = cannot
};

int SDLCALL recordRumble(void* user, Uint16 low, Uint16 high) {
    auto* pad = static_cast<FakePad*>(user);
    // SDL stops an expired rumble with a (0, 0) call; only count real requests.
    if (low == 0 && high == 0) return 0;
    ++pad->rumbles;
    pad->low = low;
    pad->high = high;
    return pad->answer;
}

class VibratorTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // Attaches a virtual controller driven by `pad`; returns its device index.
    int attach(FakePad& pad) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        desc.userdata = &pad;
        desc.Rumble = recordRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }

    Log log{false};
};

TEST(Vibrator, WithoutControllerSupportWritesTheLogLine) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    Log log(false);
    EXPECT_FALSE(Vibrator(log).vibrate());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, kVibrateLogLine);
}

TEST_F(VibratorTest, OpenControllerRumblesInsteadOfLogging) {
    FakePad pad;
    SDL_GameController* controller = SDL_GameControllerOpen(attach(pad));
    ASSERT_NE(controller, nullptr) << SDL_GetError();
    EXPECT_TRUE(Vibrator(log).vibrate());
    EXPECT_EQ(pad.rumbles, 1);
    EXPECT_GT(pad.low, 0);
    EXPECT_GT(pad.high, 0);
    EXPECT_TRUE(log.lines().empty());
    SDL_GameControllerClose(controller);
}

TEST_F(VibratorTest, ControllerThatCannotRumbleFallsBackToTheLogLine) {
    FakePad pad{.answer = -1};
    SDL_GameController* controller = SDL_GameControllerOpen(attach(pad));
    ASSERT_NE(controller, nullptr) << SDL_GetError();
    EXPECT_FALSE(Vibrator(log).vibrate());
    EXPECT_EQ(pad.rumbles, 1);
    EXPECT_TRUE(log.contains(kVibrateLogLine));
    SDL_GameControllerClose(controller);
}

TEST_F(VibratorTest, ControllerNobodyOpenedIsLeftAlone) {
    FakePad pad;
    attach(pad);
    EXPECT_FALSE(Vibrator(log).vibrate());
    EXPECT_EQ(pad.rumbles, 0);
    EXPECT_TRUE(log.contains(kVibrateLogLine));
}

}  // namespace
}  // namespace platform
