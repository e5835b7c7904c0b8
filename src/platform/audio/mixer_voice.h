#pragma once
// Private: one mixer voice (the state behind a source handle) and the loop that adds it into a
// stereo block. Runs on the audio thread under the mixer's lock; allocates nothing.

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace platform::mixer {

/// Frames over which a stopped voice fades out (about 5 ms at 48 kHz) instead of clicking.
inline constexpr int kStopFadeFrames = 256;

struct Voice {
    enum class State { Idle, Playing, FadingOut };

    std::uint32_t generation = 1;  ///< bumped when the slot is freed, so stale handles miss
    bool alive = false;            ///< false: the slot is on the free list
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;         ///< target gain, [0, 1]
    float appliedVolume = 1.0f;  ///< gain reached at the end of the last block (ramps to `volume`)
    float pitch = 1.0f;          ///< playback rate, 1 = as recorded
    bool loop = false;
    State state = State::Idle;
    double position = 0.0;  ///< read position in clip frames
    int fadeLeft = 0;       ///< frames of fade-out still to play while FadingOut
};

/// Adds `frames` stereo frames of `voice` into `mix` (interleaved L, R), resampling the clip to
/// `mixRate` times the voice's pitch. Advances the voice and sets it Idle when a one-shot ends or
/// a fade-out finishes.
void mixVoice(Voice& voice, float* mix, int frames, int mixRate);

}  // namespace platform::mixer
