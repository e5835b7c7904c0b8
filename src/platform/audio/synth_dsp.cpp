/*
 * Computes the synthesiser's signals one sample at a time. Noise, saw phase and filter memory
 * carry over between calls, so samples must be requested in order; the envelope and pan functions
 * depend on their arguments alone. A filter needs setup before process, and repeating setup
 * changes the coefficients but keeps its memory, which lets a cutoff sweep run without restarting.
 */
#include "synth_dsp.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::next() {
    return unit() * 2.0f - 1.0f;
}

float Noise::unit() {
    // These shifts never turn a nonzero state into zero, while zero would stay zero for good;
    // hence the constructor's seed check.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

namespace {

// The polyBLEP residual smooths the saw's jump over one frame either side of it, which removes
// most of the aliasing a naive saw would fold back into the audible band.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float sawStep(double& phase, double increment) {
    // At phase 0 the plain saw and the residual are both -1, giving 0, the middle of the jump.
    const double value = 2.0 * phase - 1.0 - polyBlep(phase, increment);
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(value);
}

void Svf::setup(double cutoffHz, double q, double sampleRate) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of it.
    const double hz = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    const double g = std::tan(kPi * hz / sampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    k_ = static_cast<float>(k);
    a1_ = static_cast<float>(a1);
    a2_ = static_cast<float>(g * a1);
    a3_ = static_cast<float>(g * g * a1);
}

Svf::Out Svf::process(float in) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, in - k_ * v1 - v2};
}

namespace {

// Level while the key is down: a smooth rise, then an exponential fall towards the sustain.
double heldLevel(const Adsr& env, double t) {
    if (t < env.attack) {
        const double x = t / env.attack;
        return x * x * (3.0 - 2.0 * x);
    }
    const double sinceAttack = t - env.attack;
    // A third of decay as time constant leaves about 5% of the fall after decay seconds: sustain
    // 0.7 has then reached about 0.715.
    const double fall = env.decay > 0.0 ? std::exp(-sinceAttack / (env.decay / 3.0)) : 0.0;
    return env.sustain + (1.0 - env.sustain) * fall;
}

}  // namespace

float adsrLevel(const Adsr& env, double t, double hold) {
    if (t < 0.0) return 0.0f;
    if (t < hold) return static_cast<float>(heldLevel(env, t));
    const double sinceRelease = t - hold;
    if (sinceRelease >= env.release) return 0.0f;
    const double remaining = 1.0 - sinceRelease / env.release;
    // The release starts from the level at key-up, so a key lifted mid-attack does not jump.
    // Halfway through, a quarter of that level remains.
    return static_cast<float>(heldLevel(env, hold) * remaining * remaining);
}

PanGains panGains(float pan) {
    // Maps pan to an angle from 0 to a quarter turn, where the squared gains sum to 1: pan -1
    // gives left 1, right 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace platform::synth
