// The mixer against SDL's audio layer: a dummy device that pulls blocks on its own thread, and a
// driver that does not exist.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_mixer.h"

namespace platform {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the previous value back.
class AudioDriverEnv {
  public:
    explicit AudioDriverEnv(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverEnv() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::optional<std::string> previous_;
};

TEST(MixerDevice, DummyDriverPullsAudioOnItsOwnThread) {
    AudioDriverEnv env("dummy");
    Log log(false);
    AudioMixer mixer(log, {.deviceBufferFrames = 512});
    ASSERT_TRUE(mixer.deviceOpen()) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(log.contains("dummy"));

    // A 50 ms one-shot ends on its own only if the device thread is mixing it.
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kMixRate;
    clip->channels = 1;
    clip->samples.assign(kMixRate / 20, 0.25f);
    const SourceId id = mixer.createSource();
    mixer.setClip(id, clip);
    mixer.play(id);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.isPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer.isPlaying(id));

    // Handles stay usable while the callback runs.
    for (int i = 0; i < 200; ++i) {
        const SourceId extra = mixer.createSource();
        mixer.setClip(extra, clip);
        mixer.play(extra);
        mixer.destroySource(extra);
    }
}

TEST(MixerDevice, MissingDriverLogsAnErrorAndRunsSilent) {
    AudioDriverEnv env("no-such-driver");
    Log log(false);
    AudioMixer mixer(log);
    EXPECT_FALSE(mixer.deviceOpen());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains("running silent"));

    // Sources still play and end on time through render().
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kMixRate;
    clip->channels = 1;
    clip->samples.assign(100, 0.5f);
    const SourceId id = mixer.createSource();
    mixer.setClip(id, clip);
    mixer.play(id);
    std::vector<float> out(2 * 200);
    mixer.render(out.data(), 200);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FALSE(mixer.isPlaying(id));
}

}  // namespace
}  // namespace platform
