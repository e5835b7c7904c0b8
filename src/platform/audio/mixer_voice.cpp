/*
 * Adds one voice to a stereo block by walking a fractional read position through its clip. Each
 * output frame settles looping, ending and fading first, then blends two neighbouring clip frames
 * and adds the result to what the block already holds. Position, fade count and applied gain stay
 * in the voice, so the next block continues where this one stopped.
 */
#include "mixer_voice.h"

#include <cmath>
#include <cstddef>

namespace platform::mixer {

void mixVoice(Voice& voice, float* mix, int frames, int mixRate) {
    if (voice.state == Voice::State::Idle) return;
    if (!voice.clip || voice.clip->empty()) {
        voice.state = Voice::State::Idle;
        return;
    }
    const AudioClip& clip = *voice.clip;
    const double length = static_cast<double>(clip.frames());
    const auto last = clip.frames() - 1;
    const auto channels = static_cast<std::size_t>(clip.channels);
    // Clip frames advanced per output frame: a 44100 Hz clip at pitch 2 in a 48000 Hz mix moves
    // 1.8375 frames.
    const double step = static_cast<double>(clip.sampleRate) * voice.pitch / mixRate;
    // A volume change glides across the block so it never steps (zipper noise).
    const float fromGain = voice.appliedVolume;
    const float toGain = voice.volume;

    for (int f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.state = Voice::State::Idle;
                break;
            }
            // Keeps the overshoot so the loop stays in time: position 101.5 in a 100-frame clip
            // becomes 1.5.
            voice.position = std::fmod(voice.position, length);
        }
        float fade = 1.0f;
        if (voice.state == Voice::State::FadingOut) {
            if (voice.fadeLeft <= 0) {
                voice.state = Voice::State::Idle;
                break;
            }
            // Decrementing first makes the last faded frame exactly silent: with 256 left the
            // factor is 255/256, with 1 left it is 0.
            fade = static_cast<float>(--voice.fadeLeft) / kStopFadeFrames;
        }
        const float gain = fade * (fromGain + (toGain - fromGain) * static_cast<float>(f + 1) / frames);

        // Linear interpolation between neighbouring frames; a loop reads across its seam.
        const auto i0 = static_cast<std::size_t>(voice.position);
        const std::size_t i1 = i0 < last ? i0 + 1 : (voice.loop ? 0 : last);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(i0));
        const float* a = &clip.samples[i0 * channels];
        const float* b = &clip.samples[i1 * channels];
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        mix[2 * f] += gain * left;
        mix[2 * f + 1] += gain * right;
        voice.position += step;
    }
    voice.appliedVolume = toGain;
}

}  // namespace platform::mixer
