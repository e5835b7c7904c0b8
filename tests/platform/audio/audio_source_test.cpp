// Audio sources on scene objects: play on activation, stop when the object leaves the active
// hierarchy, volume clamped, and the voice freed with the object.

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "support/test_engine.h"

namespace platform::testing {
namespace {

TEST(AudioSources, FollowTheirObjectAndFreeTheirVoice) {
    TestEngine t;
    MixerSettings settings;
    settings.openDevice = false;
    AudioMixer mixer(t.log, settings);
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = mixer.sampleRate();
    clip->channels = 1;
    clip->samples.assign(48000, 0.5f);  // one second
    t.engine.setService<AudioService>(std::make_shared<AudioService>(mixer));
    AudioSource* source = nullptr;
    t.start("s", [&](Engine& e) {
        source = &e.createObject("Music").addComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->playOnAwake = true;
    });
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(t.engine.findObjectOfType<AudioSource>(), source);
    source->setVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->gameObject().setActive(false);
    std::vector<float> out(2 * 4096);
    mixer.render(out.data(), 4096);  // lets the stop fade finish
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    t.engine.destroy(source->gameObject());
    t.step(1);
    mixer.render(out.data(), 4096);
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::abs(v));
    EXPECT_EQ(loudest, 0.0f);  // the destroyed source's voice is gone
}

}  // namespace
}  // namespace platform::testing
