#pragma once
// The mixer: the game thread sets up sources (clip, volume, loop, pitch, play, stop); the audio
// device's thread pulls mixed stereo blocks through the same lock. Without a device (headless
// runs, tests) `render` pulls the same blocks directly, so output can be checked sample by sample.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace platform {

namespace mixer {
struct Voice;
}

/// A generation-checked handle to one source. A default (or destroyed) handle names nothing, and
/// every operation on it is ignored.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 = no source
};

/// How the mixer starts.
struct MixerSettings {
    int sampleRate = kMixRate;      ///< output rate in Hz (the device converts if it must)
    int deviceBufferFrames = 1024;  ///< frames per device callback (about 21 ms at 48 kHz)
    bool openDevice = true;         ///< false: never touch SDL audio; mix only through render()
};

class AudioMixer {
  public:
    /// Opens the default playback device through SDL (SDL_AUDIODRIVER picks the driver; `dummy`
    /// works with no sound hardware). If it cannot be opened, logs one error line and runs
    /// silent: sources still play and end on time through render().
    explicit AudioMixer(Log& log, const MixerSettings& settings = {});
    /// Closes the device (waits for a callback in progress) and drops every source.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// True while a real (or dummy) device pulls audio; false when running silent.
    bool deviceOpen() const { return device_ != 0; }
    /// Output rate in Hz.
    int sampleRate() const { return rate_; }

    /// A new stopped source: no clip, volume 1, pitch 1, not looping.
    SourceId createSource();
    /// Stops and frees the source; its handle (and copies of it) then name nothing.
    void destroySource(SourceId id);
    /// True while `id` names a live source.
    bool exists(SourceId id) const;

    /// Sets the clip (nullptr or an empty clip = nothing to play) and stops the source.
    void setClip(SourceId id, std::shared_ptr<const AudioClip> clip);
    /// Linear gain, clamped to [0, 1]; NaN counts as 0. Changes glide over one block.
    void setVolume(SourceId id, float volume);
    /// A looping source plays until stopped; otherwise it stops at the clip's end.
    void setLoop(SourceId id, bool loop);
    /// Playback rate: 1 = as recorded, 2 = twice as fast and an octave up; clamped to
    /// [0.1, 4]; NaN counts as 1. Takes effect at the next block.
    void setPitch(SourceId id, float rate);
    /// Starts the clip from its beginning (restarts if already playing). No clip: stays stopped.
    void play(SourceId id);
    /// Stops the source: it fades out over about 5 ms (256 frames) and is silent after that.
    void stop(SourceId id);
    /// True from play() until stop() or until a one-shot clip has finished.
    bool isPlaying(SourceId id) const;

    /// Gain applied to the whole mix, clamped to [0, 1]; NaN counts as 0.
    void setMasterVolume(float volume);
    /// The master gain last set (1 at start).
    float masterVolume() const;

    /// Mixes the next `frames` frames into `out` (frames * 2 floats, interleaved L, R), every
    /// value in [-1, 1]. The device callback calls this; tests call it with openDevice = false.
    void render(float* out, int frames);

  private:
    mixer::Voice* find(SourceId id);
    const mixer::Voice* find(SourceId id) const;
    bool openDevice(const MixerSettings& settings);

    Log& log_;
    int rate_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = running silent
    mutable std::mutex mutex_;  // guards everything below; held by render()
    std::vector<mixer::Voice> voices_;
    std::vector<std::uint32_t> freeSlots_;
    float master_ = 1.0f;
    float appliedMaster_ = 1.0f;
};

}  // namespace platform
