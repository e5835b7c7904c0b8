#pragma once
// A clip is a finished piece of sound in memory: synthesised at start-up or loaded from a WAV
// file, then shared read-only by every source that plays it.

#include <cstddef>
#include <vector>

namespace platform {

/// The rate the mixer runs at and the synthesiser writes, in frames per second.
inline constexpr int kMixRate = 48000;
/// The mixer's output is interleaved stereo: left, right.
inline constexpr int kMixChannels = 2;

/// Float PCM sound. Samples are interleaved by channel and lie in [-1, 1].
struct AudioClip {
    /// Frames per second; 44100 or 48000 for every clip this engine makes, 0 for an empty clip.
    int sampleRate = 0;
    /// 1 (mono) or 2 (interleaved left, right); 0 for an empty clip.
    int channels = 0;
    /// frames() * channels values.
    std::vector<float> samples;

    /// Number of frames (one value per channel each); 0 for an empty clip.
    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// True when there is nothing to play (load failures give an empty clip).
    bool empty() const { return frames() == 0; }
    /// Length in seconds; 0 for an empty clip.
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace platform
