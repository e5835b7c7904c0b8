#pragma once
// Sound on scene objects. AudioService is the engine's sound (a mixer that outlives app
// restarts); an AudioSource component plays one clip through it. A source stops when
// its object leaves the active hierarchy and frees its voice when destroyed.

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace platform {

class AudioService {
public:
    /// Plays through `mixer`, which outlives the service.
    explicit AudioService(AudioMixer& mixer) : mixer_(mixer) {}
    AudioMixer& mixer() { return mixer_; }

private:
    AudioMixer& mixer_;
};

class AudioSource : public Component {
public:
    ~AudioSource() override;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  ///< starts playing each time its object becomes active

    /// 0..1 (clamped); takes effect at once on a playing voice.
    void setVolume(float volume);
    float volume() const { return volume_; }
    /// Playback rate, 1 = as recorded (the engine hum follows the car's speed with it).
    void setPitch(float rate);
    /// The playback rate last set (1 at first).
    float pitch() const { return pitch_; }
    /// Starts the clip from the beginning.
    void play();
    void stop();
    bool isPlaying() const;

protected:
    void onActiveInHierarchyChanged(bool active) override;
    void onComponentDestroyed() override;

private:
    AudioMixer* mixer() const;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    SourceId voice_{};
    AudioMixer* owner_ = nullptr;
};

}  // namespace platform
