// The sounds of driving besides the engine: the reversing beeper, tyre squeal and the handbrake's
// ratchet. The two loops are exactly periodic over their length (whole-number hertz throughout,
// noise filtered round the loop twice), so a looping source never clicks at the seam.

#include <cmath>
#include <vector>

#include "content/sounds/clip_synth.h"
#include "platform/audio/synth_canvas.h"

namespace content {

using namespace platform;

using synth::Canvas;
using synth::kPi;
using synth::NoiseHit;

namespace {

// White noise through a band-pass, settled by a first lap of the loop so that the filter state at
// the end of the second lap matches the start.
std::vector<float> loopedBandNoise(Canvas& canvas, double hz, double q) {
    std::vector<float> noise(canvas.clip.frames());
    for (float& n : noise) n = canvas.noise.next();
    synth::Svf filter;
    filter.setup(hz, q, canvas.clip.sampleRate);
    for (int pass = 0; pass < 2; ++pass)
        for (float& n : noise) {
            const float band = filter.process(n).band;
            if (pass == 1) n = band;
        }
    return noise;
}

}  // namespace

AudioClip ClipSynth::reverseBeeper() const {
    // One beep of 0.45 s a second, at the pitch of a reversing alarm, with soft edges.
    constexpr double kHz = 1040.0, kOn = 0.45, kEdge = 0.008;
    Canvas canvas(rate_, 1, 1.0, true);
    std::vector<float>& out = canvas.clip.samples;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        if (t >= kOn) break;
        const double edge = std::fmin(1.0, std::fmin(t, kOn - t) / kEdge);
        const double phase = 2.0 * kPi * kHz * t;
        // A little of the odd harmonics gives the hard edge of a piezo horn.
        out[i] = static_cast<float>(
            edge * (std::sin(phase) + 0.25 * std::sin(3.0 * phase) + 0.1 * std::sin(5.0 * phase)));
    }
    synth::normalise(canvas.clip, 0.6f);
    return canvas.clip;
}

AudioClip ClipSynth::tyreSqueal() const {
    // A wavering whistle of rubber on the road over a bed of hiss, one second round.
    constexpr int kSquealHz = 1150, kWaverHz = 5, kChatterHz = 23;
    constexpr double kWaverDepthHz = 60.0;
    Canvas canvas(rate_, 1, 1.0, true);
    const std::vector<float> hiss = loopedBandNoise(canvas, 3200.0, 0.9);
    std::vector<float>& out = canvas.clip.samples;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        // Frequency modulation by a whole number of cycles a second keeps the loop periodic.
        const double phase =
            2.0 * kPi * kSquealHz * t + (kWaverDepthHz / kWaverHz) * std::sin(2.0 * kPi * kWaverHz * t);
        const double chatter = 0.75 + 0.25 * std::sin(2.0 * kPi * kChatterHz * t);
        const double tone = std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.15 * std::sin(3.0 * phase);
        out[i] = static_cast<float>(chatter * (tone + 2.5 * hiss[i]));
    }
    synth::normalise(canvas.clip, 0.6f);
    return canvas.clip;
}

AudioClip ClipSynth::handbrakeRatchet() const {
    // The pawl clicking over six teeth as the lever comes up, then the lever's stop.
    Canvas canvas(rate_, 1, 0.35, false);
    for (int i = 0; i < 6; ++i) {
        const double at = 0.03 * i + 0.004 * canvas.noise.unit();
        addNoise(canvas, {.start = at,
                          .gain = 0.7f,
                          .decay = 0.003,
                          .band = NoiseHit::Band::Band,
                          .hz = 3400.0,
                          .q = 2.5});
        addNoise(
            canvas,
            {.start = at, .gain = 0.3f, .decay = 0.006, .band = NoiseHit::Band::Band, .hz = 900.0, .q = 1.5});
    }
    addSweep(
        canvas,
        {.start = 0.19, .gain = 0.5f, .startHz = 240.0, .endHz = 120.0, .sweepSeconds = 0.02, .decay = 0.03});
    synth::normalise(canvas.clip, 0.7f);
    return canvas.clip;
}

}  // namespace content
