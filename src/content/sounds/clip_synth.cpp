/*
 * Renders the game's sound effects from oscillators and noise instead of loading recordings. Each
 * effect method layers its parts on a canvas of its own, normalises the mix and returns the clip
 * by value, so the methods share nothing but the sample rate fixed at construction. The cached
 * sets behind gameClips spare callers from rendering again, and engineHumPitch turns engine speed
 * into a playback factor for the looping hum.
 */
#include "content/sounds/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/synth_canvas.h"

namespace content {

using namespace platform;

using synth::Canvas;
using synth::kPi;
using synth::midiHz;
using synth::NoiseHit;

// Only 44100 is taken as asked; any other rate, such as 22050, becomes kMixRate. Callers must read
// the rate back and not assume the one they passed.
ClipSynth::ClipSynth(int sampleRate) : rate_(sampleRate == 44100 ? 44100 : kMixRate) {}

AudioClip ClipSynth::engineHum() const {
    // One second long, and every partial and modulation is a whole number of hertz: the clip is
    // exactly periodic, so a looping source never clicks at the seam.
    constexpr int kFundamentalHz = 42;
    // The highest partial is 16 * 42 = 672 Hz, far below half of either sample rate, so summing
    // plain sines cannot alias.
    constexpr int kPartials = 16;
    // One second of frames, matching the 1.0 s given to the canvas. The mixing loop writes out[i]
    // for each of them, so the two lengths must change together.
    const auto frames = static_cast<std::size_t>(rate_);
    Canvas canvas(rate_, 1, 1.0, true);
    std::vector<float>& out = canvas.clip.samples;

    // Slot 0 goes unused so that phase[k] belongs to partial k. Random phases keep the sines from
    // all starting at zero together and piling up into one sharp peak per cycle.
    std::vector<double> phase(kPartials + 1);
    for (double& p : phase) p = canvas.noise.unit();
    // Combustion noise: low-passed white noise, filtered round the loop twice so the filter's
    // state at the end matches its state at the start.
    std::vector<float> rumble(frames);
    for (float& r : rumble) r = canvas.noise.next();
    synth::Svf filter;
    filter.setup(260.0, 0.8, rate_);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < frames; ++i) {
            const float low = filter.process(rumble[i]).low;
            // The first pass only warms up the filter and must leave the raw noise untouched,
            // because the second pass has to filter the same input again.
            if (pass == 1) rumble[i] = low;
        }

    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate_;
        double tone = 0.0;
        for (int k = 1; k <= kPartials; ++k) {
            // The second partial (the firing rate of a four-cylinder) dominates; the rest fall off.
            const double weight = (k == 2 ? 1.6 : 1.0) / std::pow(static_cast<double>(k), 1.3);
            tone +=
                weight * std::sin(2.0 * kPi * (k * kFundamentalHz * t + phase[static_cast<std::size_t>(k)]));
        }
        // Swings between 0 and 1 at 84 Hz, twice the fundamental. Squaring it in the mix narrows
        // the noise into bursts: a value of 0.5 lets only a quarter through.
        const double firing = 0.5 + 0.5 * std::sin(2.0 * kPi * 2 * kFundamentalHz * t);
        // Moves the loudness between 0.88 and 1.12 seven times a second; a fractional rate here
        // would break the loop's seam.
        const double wobble = 1.0 + 0.12 * std::sin(2.0 * kPi * 7.0 * t);
        out[i] = static_cast<float>((tone + 3.0 * rumble[i] * firing * firing) * wobble);
    }
    synth::normalise(canvas.clip, 0.7f);
    return canvas.clip;
}

// Three layers start together at time zero: a falling low sweep for the body, dull noise for the
// impact and a shorter, brighter band of noise for the crack. The rattles that follow fade from a
// gain of 0.15 to 0.03.
AudioClip ClipSynth::crashThud() const {
    Canvas canvas(rate_, 1, 0.7, false);
    addSweep(canvas, {.gain = 1.0f, .startHz = 110.0, .endHz = 38.0, .sweepSeconds = 0.06, .decay = 0.16});
    addNoise(canvas, {.gain = 0.8f, .decay = 0.05, .band = NoiseHit::Band::Low, .hz = 700.0});
    addNoise(canvas, {.gain = 0.5f, .decay = 0.025, .band = NoiseHit::Band::Band, .hz = 2200.0, .q = 1.2});
    // Small debris rattles after the hit, each quieter than the last.
    for (int i = 0; i < 5; ++i)
        addNoise(canvas, {.start = 0.06 + 0.05 * i + 0.02 * canvas.noise.unit(),
                          .gain = 0.15f / static_cast<float>(1 + i),
                          .decay = 0.01,
                          .band = NoiseHit::Band::Band,
                          .hz = 3000.0 + 2000.0 * canvas.noise.unit(),
                          .q = 2.0});
    synth::normalise(canvas.clip, 0.9f);
    return canvas.clip;
}

AudioClip ClipSynth::finishFanfare() const {
    Canvas canvas(rate_, 2, 1.4, false);
    // C5 E5 G5 C6, each ringing on so the arpeggio builds into the final chord.
    const double notes[] = {72, 76, 79, 84};
    // All four notes are held until this moment, however late they start: the third begins at 0.2
    // s and holds for 0.75 s. That leaves 0.45 s of the canvas for the chord to die away.
    constexpr double kChordEnd = 0.95;
    for (int i = 0; i < 4; ++i) {
        const double start = 0.1 * i;
        const bool top = i == 3;
        // The notes spread from left to right at pans of -0.4, -0.13, 0.14 and 0.41, while their
        // bells run the opposite way. Only the top note is louder and has vibrato.
        addTone(canvas, {.start = start,
                         .hold = kChordEnd - start,
                         .hz = midiHz(notes[i]),
                         .gain = top ? 0.22f : 0.16f,
                         .pan = -0.4f + 0.27f * static_cast<float>(i),
                         .unison = 3,
                         .detuneCents = 10.0,
                         .saw = 1.0f,
                         .sine = 0.3f,
                         .amp = {0.012, 0.25, 0.75f, 0.35},
                         .cutoffHz = 1800.0,
                         .cutoffEndHz = 5500.0,
                         .cutoffSeconds = 0.08,
                         .q = 0.9,
                         .vibratoHz = top ? 5.5 : 0.0,
                         .vibratoCents = top ? 10.0 : 0.0});
        // A bell an octave up on each note adds sparkle to the attack.
        addTone(canvas, {.start = start,
                         .hold = 0.15,
                         .hz = midiHz(notes[i] + 12),
                         .gain = 0.08f,
                         .pan = 0.4f - 0.27f * static_cast<float>(i),
                         .saw = 0.0f,
                         .sine = 1.0f,
                         .amp = {0.002, 0.3, 0.0f, 0.1},
                         .cutoffHz = 8000.0,
                         .cutoffEndHz = 8000.0});
    }
    // A bass C two octaves below the first note enters with the top one at 0.3 s and is held to
    // the same chord end.
    addTone(canvas, {.start = 0.3,
                     .hold = kChordEnd - 0.3,
                     .hz = midiHz(48),
                     .gain = 0.2f,
                     .saw = 0.4f,
                     .sine = 0.8f,
                     .amp = {0.02, 0.3, 0.7f, 0.35},
                     .cutoffHz = 600.0,
                     .cutoffEndHz = 600.0});
    addNoise(canvas,
             {.start = 0.3, .gain = 0.05f, .decay = 0.25, .band = NoiseHit::Band::High, .hz = 6000.0});
    synth::normalise(canvas.clip, 0.85f);
    return canvas.clip;
}

AudioClip ClipSynth::failSting() const {
    Canvas canvas(rate_, 2, 1.4, false);
    // G4, E-flat 4, C4: down a C-minor triad, the last note held and sagging by a semitone.
    const double notes[] = {67, 63, 60};
    // Notes start 0.2 s apart and the first two hold for 0.16 s, so each is let go just before the
    // next begins.
    for (int i = 0; i < 3; ++i) {
        // The last note glides by a ratio of 2^(-1/12), about 0.944, which takes C4 from roughly
        // 262 Hz to 247 Hz over its whole 0.55 s hold.
        const bool last = i == 2;
        addTone(canvas, {.start = 0.2 * i,
                         .hold = last ? 0.55 : 0.16,
                         .hz = midiHz(notes[i]),
                         .gain = 0.25f,
                         .pan = 0.15f - 0.15f * static_cast<float>(i),
                         .unison = 2,
                         .detuneCents = 8.0,
                         .saw = 0.6f,
                         .sine = 0.7f,
                         .amp = {0.01, 0.2, 0.6f, 0.3},
                         .cutoffHz = 1400.0,
                         .cutoffEndHz = 700.0,
                         .cutoffSeconds = 0.3,
                         .glideRatio = last ? std::pow(2.0, -1.0 / 12.0) : 1.0,
                         .glideSeconds = 0.55,
                         .vibratoHz = last ? 5.0 : 0.0,
                         .vibratoCents = last ? 15.0 : 0.0});
    }
    // The bass sits an octave below the last note and copies its start, hold and glide. Change
    // them together, or the two drift out of tune as they sag.
    addTone(canvas, {.start = 0.4,
                     .hold = 0.55,
                     .hz = midiHz(48),
                     .gain = 0.2f,
                     .saw = 0.3f,
                     .sine = 1.0f,
                     .amp = {0.02, 0.2, 0.7f, 0.3},
                     .cutoffHz = 500.0,
                     .cutoffEndHz = 500.0,
                     .glideRatio = std::pow(2.0, -1.0 / 12.0),
                     .glideSeconds = 0.55});
    synth::normalise(canvas.clip, 0.8f);
    return canvas.clip;
}

AudioClip ClipSynth::buttonClick() const {
    Canvas canvas(rate_, 1, 0.06, false);
    // The pitch drop and both decays last only milliseconds, so the sound is heard as a tick, not
    // a note, and fits the 0.06 s canvas.
    addSweep(canvas,
             {.gain = 1.0f, .startHz = 2200.0, .endHz = 1500.0, .sweepSeconds = 0.004, .decay = 0.006});
    addNoise(canvas, {.gain = 0.3f, .decay = 0.002, .band = NoiseHit::Band::High, .hz = 5000.0});
    synth::normalise(canvas.clip, 0.6f);
    return canvas.clip;
}

// The clips fill ClipSet by position and all have the same pointer type, so the order here must
// follow its members; a swap would compile and play the wrong sound. Each call renders everything
// afresh.
ClipSet ClipSynth::makeAll() const {
    return {
        std::make_shared<const AudioClip>(engineHum()),       std::make_shared<const AudioClip>(crashThud()),
        std::make_shared<const AudioClip>(finishFanfare()),   std::make_shared<const AudioClip>(failSting()),
        std::make_shared<const AudioClip>(buttonClick()),     std::make_shared<const AudioClip>(musicLoop()),
        std::make_shared<const AudioClip>(reverseBeeper()),   std::make_shared<const AudioClip>(tyreSqueal()),
        std::make_shared<const AudioClip>(handbrakeRatchet())};
}

// Tests the rate the synthesiser settled on, not the one requested, so every unsupported rate
// shares the second set. The first call for a set pays for rendering it; the returned reference
// stays valid until the program's statics are destroyed.
const ClipSet& gameClips(int sampleRate) {
    // One set per rate the synthesiser makes; a function's static is made once, even across threads.
    if (ClipSynth(sampleRate).sampleRate() == 44100) {
        static const ClipSet clips = ClipSynth(44100).makeAll();
        return clips;
    }
    static const ClipSet clips = ClipSynth(48000).makeAll();
    return clips;
}

// Maps idle to 0.75, half speed to 1.375 and full speed to 2.0, which moves the hum's 42 Hz
// fundamental between 31.5 and 84 Hz. Input outside 0..1 is clamped; the comparison is written so
// that NaN fails it and falls to 0.
float engineHumPitch(float rpm01) {
    const float rpm = rpm01 >= 0.0f ? std::min(rpm01, 1.0f) : 0.0f;  // NaN counts as idle
    return 0.75f + 1.25f * rpm;
}

}  // namespace content
