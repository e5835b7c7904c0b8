// The synthesiser's looping canvas: what is drawn past the end of a loop must come back at its
// start, or a looping clip would cut its last notes and echoes off at the seam.

#include "platform/audio/synth_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::synth {
namespace {

float peak(const AudioClip& clip, double fromSeconds, double toSeconds) {
    float largest = 0.0f;
    const auto ch = static_cast<std::size_t>(clip.channels);
    const auto from = static_cast<std::size_t>(fromSeconds * clip.sampleRate) * ch;
    const auto to = static_cast<std::size_t>(toSeconds * clip.sampleRate) * ch;
    for (std::size_t i = from; i < to; ++i) largest = std::max(largest, std::fabs(clip.samples[i]));
    return largest;
}

TEST(SynthCanvas, ToneCrossingTheEndWrapsOnALoopAndIsCutOnAOneShot) {
    for (bool loops : {true, false}) {
        Canvas canvas(48000, 2, 1.0, loops);
        addTone(canvas,
                {.start = 0.9, .hold = 0.3, .hz = 220.0, .gain = 0.5f, .amp = {0.005, 0.1, 0.8f, 0.05}});
        EXPECT_GT(peak(canvas.clip, 0.9, 1.0), 0.1f);
        if (loops) {
            EXPECT_GT(peak(canvas.clip, 0.0, 0.2), 0.1f) << "the held part comes round to the start";
            EXPECT_EQ(peak(canvas.clip, 0.3, 0.85), 0.0f) << "and ends after its release";
        } else {
            EXPECT_EQ(peak(canvas.clip, 0.0, 0.85), 0.0f);
        }
    }
}

TEST(SynthCanvas, EchoRepeatsOnTheOtherSideAndWrapsOnALoop) {
    Canvas target(48000, 2, 1.0, true);
    Canvas bus(48000, 2, 1.0, true);
    addSweep(bus,
             {.start = 0.8, .gain = 0.5f, .pan = -1.0f, .startHz = 440.0, .endHz = 440.0, .decay = 0.005});
    addEcho(target, bus, 0.3, 0.5f, 1.0f);
    const auto frameOf = [](double s) { return static_cast<std::size_t>(s * 48000); };
    // First repeat at 1.1 s = 0.1 s into the loop, on the right; the second back on the left.
    float right = 0.0f, left = 0.0f;
    for (std::size_t f = frameOf(0.1); f < frameOf(0.15); ++f) {
        left = std::max(left, std::fabs(target.clip.samples[2 * f]));
        right = std::max(right, std::fabs(target.clip.samples[2 * f + 1]));
    }
    EXPECT_GT(right, 0.3f);
    EXPECT_LT(left, 1e-6f);
    float second = 0.0f;
    for (std::size_t f = frameOf(0.4); f < frameOf(0.45); ++f)
        second = std::max(second, std::fabs(target.clip.samples[2 * f]));
    EXPECT_NEAR(second, 0.5f * right, 0.02f);
}

}  // namespace
}  // namespace platform::synth
