#pragma once
// Private: a clip being synthesised, and the three kinds of event drawn onto it (tones, filtered
// noise hits, pitch sweeps). A looping canvas wraps anything past its end back to the start, so
// release tails and echoes cross the loop point without a seam.

#include <cstddef>

#include "platform/audio/audio_clip.h"
#include "synth_dsp.h"

namespace platform::synth {

/// The clip under construction. `clip` is pre-sized; `wrap` makes writes past the end loop.
struct Canvas {
    AudioClip clip;
    bool wrap = false;
    Noise noise;

    /// A silent canvas of `seconds` length at `sampleRate` with 1 or 2 channels.
    Canvas(int sampleRate, int channels, double seconds, bool loops);
    /// Frame index of a time in seconds (rounded down).
    std::ptrdiff_t frameAt(double seconds) const;
    /// Adds `value` at `frame`, panned (ignored on mono); off-canvas frames wrap or are dropped.
    void add(std::ptrdiff_t frame, float value, PanGains pan);
};

/// A pitched note: unison sawtooth copies plus a sine, through an enveloped low-pass filter.
struct Tone {
    double start = 0.0;           ///< seconds from the canvas start
    double hold = 0.2;            ///< seconds the key is down; the release follows
    double hz = 440.0;            ///< pitch at key-down
    float gain = 0.2f;            ///< peak linear gain
    float pan = 0.0f;             ///< -1 left .. 1 right
    int unison = 1;               ///< number of detuned saw copies (>= 1)
    double detuneCents = 0.0;     ///< spread between the outermost copies
    float saw = 1.0f;             ///< level of the saw copies
    float sine = 0.0f;            ///< level of a pure sine at the pitch
    Adsr amp;                     ///< amplitude envelope
    double cutoffHz = 2000.0;     ///< filter cutoff at key-down
    double cutoffEndHz = 2000.0;  ///< cutoff the filter glides to
    double cutoffSeconds = 0.2;   ///< time constant of that glide
    double q = 0.707;             ///< filter resonance
    double glideRatio = 1.0;      ///< pitch factor reached after `glideSeconds` (1 = none)
    double glideSeconds = 0.5;
    double vibratoHz = 0.0;  ///< 0 = no vibrato
    double vibratoCents = 0.0;
};

/// A burst of white noise through a filter with an exponential decay.
struct NoiseHit {
    enum class Band { Low, Band, High };
    double start = 0.0;  ///< seconds
    float gain = 0.2f;
    float pan = 0.0f;
    double decay = 0.05;  ///< seconds to fall to 1/e
    Band band = Band::Low;
    double hz = 1000.0;  ///< filter cutoff or centre
    double q = 0.707;
};

/// A sine whose pitch falls exponentially from `startHz` to `endHz` (kicks, thuds, clicks).
struct SweepHit {
    double start = 0.0;  ///< seconds
    float gain = 0.5f;
    float pan = 0.0f;
    double startHz = 120.0;
    double endHz = 45.0;
    double sweepSeconds = 0.04;  ///< time constant of the pitch fall
    double decay = 0.2;          ///< seconds to fall to 1/e
};

void addTone(Canvas& canvas, const Tone& tone);
void addNoise(Canvas& canvas, const NoiseHit& hit);
void addSweep(Canvas& canvas, const SweepHit& hit);

/// Adds a ping-pong echo of `bus` onto `target` (both stereo, same size): repeats every
/// `delaySeconds`, each `feedback` (< 1) quieter, mixed in at `wet`. Wraps on a looping target.
void addEcho(Canvas& target, const Canvas& bus, double delaySeconds, float feedback, float wet);

/// Scales the whole clip so its largest magnitude is `peak` (a silent clip is left alone).
void normalise(AudioClip& clip, float peak);

}  // namespace platform::synth
