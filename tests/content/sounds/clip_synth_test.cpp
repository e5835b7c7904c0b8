/*
 * Renders clips from ClipSynth and checks the raw samples: length, channel count, loudness, range
 * and the join of the looping ones. A table of member pointers with expected shapes drives the
 * parameterised suites, which run their entries at 44100 and 48000 Hz and measure them with rms
 * and largestStep. Plain tests then cover repeatability, the fallback for an unsupported rate, the
 * full clip set and the mapping from rpm to hum pitch.
 */
#include "content/sounds/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace content {
namespace {

using namespace platform;

struct ClipCase {
    const char* name;
    AudioClip (ClipSynth::*make)() const;
    int channels;
    double seconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClipCase.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

const ClipCase kClips[] = {
    {"engineHum", &ClipSynth::engineHum, 1, 1.0},
    {"crashThud", &ClipSynth::crashThud, 1, 0.7},
    {"finishFanfare", &ClipSynth::finishFanfare, 2, 1.4},
    {"failSting", &ClipSynth::failSting, 2, 1.4},
    {"buttonClick", &ClipSynth::buttonClick, 1, 0.06},
    {"musicLoop", &ClipSynth::musicLoop, 2, 8.0},
    {"reverseBeeper", &ClipSynth::reverseBeeper, 1, 1.0},
    {"tyreSqueal", &ClipSynth::tyreSqueal, 1, 1.0},
    {"handbrakeRatchet", &ClipSynth::handbrakeRatchet, 1, 0.35},
};
// Picked by position: engineHum, musicLoop, reverseBeeper and tyreSqueal. Inserting or reordering
// rows in kClips changes which clips are held to the seam check.
const ClipCase kLoops[] = {kClips[0], kClips[5], kClips[6], kClips[7]};

double rms(const AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

// The largest jump between neighbouring frames of one channel, inside the clip.
float largestStep(const AudioClip& clip, int channel) {
    float largest = 0.0f;
    // Samples are interleaved, so channel c of frame f sits at f * ch + c: in stereo, channel 1 of
    // frame 3 is index 7 and is compared with index 5. Fewer than two frames give 0.
    const auto ch = static_cast<std::size_t>(clip.channels);
    for (std::size_t f = 1; f < clip.frames(); ++f)
        largest = std::max(largest,
                           std::fabs(clip.samples[f * ch + channel] - clip.samples[(f - 1) * ch + channel]));
    return largest;
}

class StockClip : public ::testing::TestWithParam<std::tuple<ClipCase, int>> {};

TEST_P(StockClip, IsAudibleInRangeAndShapedAsDocumented) {
    const auto& [info, rate] = GetParam();
    const AudioClip clip = (ClipSynth(rate).*info.make)();

    EXPECT_EQ(clip.sampleRate, rate);
    EXPECT_EQ(clip.channels, info.channels);
    // One frame of slack leaves room for rounding a length to whole frames.
    EXPECT_NEAR(clip.seconds(), info.seconds, 1.0 / rate);
    ASSERT_FALSE(clip.empty());
    for (float s : clip.samples) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LT(std::fabs(s), 1.0f);
    }
    EXPECT_GT(rms(clip), 0.02) << "too quiet to hear in a game mix";
}

class LoopingClip : public StockClip {};

TEST_P(LoopingClip, JoinsWithoutAClick) {
    const auto& [info, rate] = GetParam();
    const AudioClip clip = (ClipSynth(rate).*info.make)();
    const auto ch = static_cast<std::size_t>(clip.channels);
    // Index of the last frame's first channel: three stereo frames give 4, so the loop compares 0
    // with 4 and 1 with 5.
    const std::size_t last = (clip.frames() - 1) * ch;
    for (int c = 0; c < clip.channels; ++c) {
        const float seam = std::fabs(clip.samples[static_cast<std::size_t>(c)] - clip.samples[last + c]);
        // The step from the last frame back to the first is no bigger than steps inside the clip.
        EXPECT_LE(seam, largestStep(clip, c)) << "channel " << c;
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ClipCase, int>>& param) {
    // Gives names such as engineHum_44100. GoogleTest needs them unique and made of letters,
    // digits and underscores, so a ClipCase name must hold no spaces or dashes.
    return std::string(std::get<0>(param.param).name) + "_" + std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(BothRates, StockClip,
                         ::testing::Combine(::testing::ValuesIn(kClips), ::testing::Values(44100, 48000)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(BothRates, LoopingClip,
                         ::testing::Combine(::testing::ValuesIn(kLoops), ::testing::Values(44100, 48000)),
                         caseName);

TEST(ClipSynth, MakesTheSameSoundsEveryRun) {
    const ClipSynth synth;
    EXPECT_EQ(synth.musicLoop().samples, synth.musicLoop().samples);
    EXPECT_EQ(synth.crashThud().samples, ClipSynth().crashThud().samples);
}

TEST(ClipSynth, UnsupportedRateFallsBackToTheMixRate) {
    EXPECT_EQ(ClipSynth(22050).sampleRate(), kMixRate);
    EXPECT_EQ(ClipSynth(22050).buttonClick().sampleRate, kMixRate);
}

TEST(ClipSynth, MakeAllSharesEveryClip) {
    const ClipSet set = ClipSynth().makeAll();
    for (const auto& clip : {set.engineHum, set.crashThud, set.finishFanfare, set.failSting, set.buttonClick,
                             set.musicLoop, set.reverseBeeper, set.tyreSqueal, set.handbrake}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->empty());
    }
}

TEST(EngineHumPitch, RisesWithRpmAndClampsOutsideTheRange) {
    // Inside 0 to 1 the expected pitch is 0.75 + 1.25 * rpm, so 0.5 gives 1.375. Values outside
    // take the nearer end, and NaN takes the low one.
    const struct {
        float rpm;
        float pitch;
    } cases[] = {
        {-1.0f, 0.75f}, {0.0f, 0.75f}, {0.5f, 1.375f},
        {1.0f, 2.0f},   {3.0f, 2.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.75f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(engineHumPitch(c.rpm), c.pitch) << "rpm " << c.rpm;
}

}  // namespace
}  // namespace content
