/*
 * Checks the mixer's output sample by sample, with no audio device open, so sound is mixed only
 * when a test calls render. Most tests create a source, give it a clip of known values, play it
 * and compare the interleaved stereo result with figures worked out by hand. Constant clips show
 * levels and fades, while ramp clips show which clip frame was read. The control calls take effect
 * in the next render, so their order relative to render matters. The limiter that keeps loud sums
 * in range is also tested on its own.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/soft_limiter.h"

namespace platform {
namespace {

// Samples are interleaved, so a clip of `frames` frames holds frames * channels values.
std::shared_ptr<const AudioClip> constantClip(float value, std::size_t frames, int channels = 1,
                                              int rate = kMixRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples.assign(frames * static_cast<std::size_t>(channels), value);
    return clip;
}

// Frame f holds f * scale: the output then shows exactly which clip frame was read.
std::shared_ptr<const AudioClip> rampClip(std::size_t frames, float scale, int rate = kMixRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    for (std::size_t f = 0; f < frames; ++f) clip->samples.push_back(static_cast<float>(f) * scale);
    return clip;
}

class MixerTest : public ::testing::Test {
  protected:
    std::vector<float> render(int frames) {
        // The buffer starts at -99, a level no test expects, so a sample that the mixer fails to
        // overwrite shows up. Frame f has its left sample at 2 * f and its right at 2 * f + 1.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, -99.0f);
        mixer.render(out.data(), frames);
        return out;
    }
    // Sets the source up but leaves it stopped; the caller must call play.
    SourceId source(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false) {
        const SourceId id = mixer.createSource();
        mixer.setClip(id, std::move(clip));
        mixer.setVolume(id, volume);
        mixer.setLoop(id, loop);
        return id;
    }

    // Declared before the mixer, which is constructed with it; members are built in this order and
    // destroyed in reverse.
    Log log{false};
    AudioMixer mixer{log, {.openDevice = false}};
};

TEST_F(MixerTest, OneShotPlaysItsClipOnceOnBothChannelsThenEnds) {
    const SourceId id = source(constantClip(0.5f, 100));
    mixer.play(id);
    EXPECT_TRUE(mixer.isPlaying(id));
    const auto out = render(300);
    for (int f = 0; f < 300; ++f) {
        // The mono clip reaches both channels at its full 0.5, not split between them, and frames
        // 100 to 299 are silent.
        const float want = f < 100 ? 0.5f : 0.0f;
        ASSERT_FLOAT_EQ(out[2 * f], want) << "frame " << f;
        ASSERT_FLOAT_EQ(out[2 * f + 1], want) << "frame " << f;
    }
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST_F(MixerTest, LoopWrapsToTheClipStartAndKeepsPlaying) {
    const SourceId id = source(rampClip(100, 0.001f), 1.0f, true);
    mixer.play(id);
    const auto out = render(1000);
    // Frame 99 is the last of the first pass and frame 100 reads clip frame 0 again. Frame 150
    // reads clip frame 50, giving 0.05.
    for (int f : {0, 99, 100, 150, 999}) EXPECT_FLOAT_EQ(out[2 * f], (f % 100) * 0.001f) << "frame " << f;
    EXPECT_TRUE(mixer.isPlaying(id));
}

TEST_F(MixerTest, StoppedVoiceFadesOutThenStaysSilent) {
    const SourceId id = source(constantClip(0.5f, 48000), 1.0f, true);
    mixer.play(id);
    render(64);
    mixer.stop(id);
    // The source counts as stopped at once, even though its voice still sounds while the fade is
    // rendered.
    EXPECT_FALSE(mixer.isPlaying(id));
    const auto out = render(1024);
    // A short fade instead of a step: falling from the playing level, never rising.
    EXPECT_LT(out[0], 0.5f);
    EXPECT_GT(out[0], 0.4f);
    for (int f = 1; f < 1024; ++f) ASSERT_LE(out[2 * f], out[2 * (f - 1)]) << "frame " << f;
    // The fade must be over within 256 frames, and the silence after it is exact.
    for (int f = 256; f < 1024; ++f) ASSERT_EQ(out[2 * f], 0.0f) << "frame " << f;
    for (float s : render(512)) ASSERT_EQ(s, 0.0f);
}

TEST_F(MixerTest, SourceAndMasterVolumeScaleAmplitude) {
    const struct {
        float volume, master, level;
    } cases[] = {
        {1.0f, 1.0f, 0.6f},
        {0.5f, 1.0f, 0.3f},
        {0.25f, 1.0f, 0.15f},
        {0.0f, 1.0f, 0.0f},
        {1.0f, 0.5f, 0.3f},
        {0.5f, 0.5f, 0.15f},
        {2.0f, 1.0f, 0.6f} /* clamped to 1 */,
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // A new mixer for each case keeps earlier voices and volume glides out of the measurement.
        AudioMixer fresh(log, {.openDevice = false});
        fresh.setMasterVolume(c.master);
        const SourceId id = fresh.createSource();
        fresh.setClip(id, constantClip(0.6f, 4096, 2));
        fresh.setVolume(id, c.volume);
        fresh.play(id);
        std::vector<float> out(512 * 2);
        fresh.render(out.data(), 512);
        // Master changes glide over one block; the second block is at the set level throughout.
        fresh.render(out.data(), 512);
        for (float s : out) ASSERT_NEAR(s, c.level, 1e-6f) << "volume " << c.volume << " master " << c.master;
    }
}

TEST_F(MixerTest, VolumeChangeWhilePlayingGlidesOverOneBlock) {
    const SourceId id = source(constantClip(0.5f, 48000), 1.0f, true);
    mixer.play(id);
    render(256);
    mixer.setVolume(id, 0.0f);
    const auto glide = render(256);
    EXPECT_GT(glide[0], 0.45f);
    // The glide reaches its target on the last of the 256 frames. Every frame before it must be
    // strictly lower than the one before, so a held level or a late jump fails.
    EXPECT_NEAR(glide[2 * 255], 0.0f, 1e-6f);
    for (int f = 1; f < 256; ++f) ASSERT_LT(glide[2 * f], glide[2 * (f - 1)]);
    for (float s : render(256)) ASSERT_EQ(s, 0.0f);
}

TEST_F(MixerTest, PitchAndClipRateSetHowFastTheClipIsRead) {
    const struct {
        int clipRate;
        float pitch;
        int framesToFinish;  // mixer frames for a 1000-frame clip
    } cases[] = {
        {kMixRate, 1.0f, 1000},
        {kMixRate, 2.0f, 500},
        {kMixRate, 0.5f, 2000},
        {kMixRate / 2, 1.0f, 2000},
        {kMixRate, 100.0f, 250} /* clamped to 4 */,
    };
    for (const auto& c : cases) {
        AudioMixer fresh(log, {.openDevice = false});
        const SourceId id = fresh.createSource();
        fresh.setClip(id, rampClip(1000, 0.0005f, c.clipRate));
        fresh.setPitch(id, c.pitch);
        fresh.play(id);
        std::vector<float> out(4000 * 2);
        fresh.render(out.data(), 4000);
        // Clip frames read per mixer frame. A clip at half the mix rate needs 2000 frames, so the
        // speed is 0.5 and output frame 100 holds clip frame 50, or 0.025. The tolerance of 1e-4
        // is a fifth of one ramp step, so reading a neighbouring clip frame fails.
        const double speed = static_cast<double>(1000) / c.framesToFinish;
        EXPECT_NEAR(out[2 * 100], 0.0005 * 100 * speed, 1e-4)
            << "rate " << c.clipRate << " pitch " << c.pitch;
        // The two end checks leave a frame or two of slack around the exact finishing point.
        EXPECT_NE(out[2 * (c.framesToFinish - 2)], 0.0f) << "ended early";
        EXPECT_EQ(out[2 * (c.framesToFinish + 1)], 0.0f) << "played past its end";
    }
}

TEST_F(MixerTest, LoudSumStaysInRange) {
    // These eight cancel out, four at 0.9 against four at -0.9. The next eight add up to 7.2, far
    // beyond full scale, so the limited result must lie between the knee and 1.
    for (int i = 0; i < 8; ++i) mixer.play(source(constantClip(i % 2 ? 0.9f : -0.9f, 1000, 1)));
    for (int i = 0; i < 8; ++i) mixer.play(source(constantClip(0.9f, 1000, 1)));
    for (float s : render(512)) {
        ASSERT_LE(std::fabs(s), 1.0f);
        ASSERT_GT(s, kLimiterKnee);
    }
}

TEST(SoftLimit, PassesQuietSamplesAndBendsLoudOnesSmoothly) {
    for (float x : {0.0f, 0.3f, -0.5f, kLimiterKnee, -kLimiterKnee}) EXPECT_EQ(softLimit(x), x);
    // Continuous and still rising just above the knee; never past full scale.
    EXPECT_NEAR(softLimit(kLimiterKnee + 1e-4f), kLimiterKnee + 1e-4f, 1e-6f);
    float previous = kLimiterKnee;
    for (float x = 0.81f; x < 20.0f; x *= 1.1f) {
        const float y = softLimit(x);
        ASSERT_GE(y, previous);
        ASSERT_LE(y, 1.0f);
        EXPECT_FLOAT_EQ(softLimit(-x), -y);
        previous = y;
    }
    // Infinity maps to full scale and a value that is not a number maps to silence.
    EXPECT_EQ(softLimit(std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ(softLimit(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(MixerTest, StaleHandleNeverReachesTheSourceThatReusedItsSlot) {
    const SourceId old = source(constantClip(0.5f, 1000));
    mixer.destroySource(old);
    const SourceId reused = source(constantClip(0.25f, 1000));
    // The rest of the test depends on the slot really being reused. With equal indexes, something
    // else in the handle has to tell the two apart.
    ASSERT_EQ(reused.index, old.index);
    EXPECT_FALSE(mixer.exists(old));
    EXPECT_TRUE(mixer.exists(reused));

    mixer.play(old);
    EXPECT_FALSE(mixer.isPlaying(reused));
    mixer.play(reused);
    // Had the stale handle got through, the render below would give 0 instead of 0.25.
    mixer.setVolume(old, 0.0f);
    mixer.stop(old);
    EXPECT_TRUE(mixer.isPlaying(reused));
    EXPECT_FLOAT_EQ(render(1)[0], 0.25f);
    EXPECT_FALSE(mixer.exists(SourceId{}));
}

TEST_F(MixerTest, NothingToPlayStaysStoppedAndSilent) {
    const SourceId noClip = mixer.createSource();
    const SourceId emptyClip = source(std::make_shared<AudioClip>());
    mixer.play(noClip);
    mixer.play(emptyClip);
    // Play is refused straight away; no render is needed for the source to count as stopped.
    EXPECT_FALSE(mixer.isPlaying(noClip));
    EXPECT_FALSE(mixer.isPlaying(emptyClip));
    for (float s : render(128)) ASSERT_EQ(s, 0.0f);
}

TEST_F(MixerTest, NewClipStopsThePlayingOne) {
    const SourceId id = source(constantClip(0.5f, 1000));
    mixer.play(id);
    mixer.setClip(id, constantClip(0.25f, 1000));
    EXPECT_FALSE(mixer.isPlaying(id));
    // Nothing was rendered between play and setClip, so silence is expected from the first frame,
    // without a fade tail.
    for (float s : render(64)) ASSERT_EQ(s, 0.0f);
    mixer.play(id);
    EXPECT_FLOAT_EQ(render(1)[0], 0.25f);
}

TEST_F(MixerTest, PlayRestartsFromTheBeginning) {
    const SourceId id = source(rampClip(1000, 0.001f));
    mixer.play(id);
    render(500);
    mixer.play(id);
    // The first pass had reached clip frame 500, at level 0.5. An exact 0 here means that none of
    // the old pass is left in the mix.
    EXPECT_FLOAT_EQ(render(1)[0], 0.0f);
    EXPECT_FLOAT_EQ(render(1)[0], 0.001f);
}

}  // namespace
}  // namespace platform
