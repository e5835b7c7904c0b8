#pragma once
// Private building blocks of the clip synthesiser: oscillators, a filter, envelopes and a seeded
// noise source. Everything here is deterministic: the same calls give the same samples.

#include <cstdint>

namespace platform::synth {

inline constexpr double kPi = 3.14159265358979323846;

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

/// White noise from a fixed seed (xorshift32), so every start-up makes the same sounds.
class Noise {
  public:
    /// `seed` must not be 0 (0 is replaced by 1).
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed != 0 ? seed : 1u) {}
    /// Next value, uniform in [-1, 1).
    float next();
    /// Next value, uniform in [0, 1).
    float unit();

  private:
    std::uint32_t state_;
};

/// One band-limited sawtooth step (polyBLEP). `phase` in [0, 1) is advanced by `increment`
/// (cycles per frame, 0 < increment < 0.5); returns a value in about [-1, 1].
float sawStep(double& phase, double increment);

/// Two-pole state-variable filter (trapezoidal), stable under fast cutoff changes.
class Svf {
  public:
    struct Out {
        float low, band, high;
    };
    /// Cutoff in Hz (clamped below Nyquist), `q` > 0 (0.707 = no resonance peak), rate in Hz.
    void setup(double cutoffHz, double q, double sampleRate);
    /// Filters one sample; returns the three responses.
    Out process(float in);

  private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
    float k_ = 1.0f, a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
};

/// Amplitude envelope times in seconds, sustain as a level in [0, 1].
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    float sustain = 0.7f;
    double release = 0.2;
};

/// Envelope level in [0, 1] at `t` seconds after key-down for a key held `hold` seconds;
/// 0 once the release has ended.
float adsrLevel(const Adsr& env, double t, double hold);

/// Equal-power pan gains for `pan` in [-1 (left), 1 (right)]; centre gives 0.707 each.
struct PanGains {
    float left, right;
};
PanGains panGains(float pan);

}  // namespace platform::synth
