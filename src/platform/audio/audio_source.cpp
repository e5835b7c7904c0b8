/*
 * Drives one mixer voice for a scene component, creating it on the first play. Settings are stored
 * here and also forwarded once owner_ is set; a null owner_ means voice_ holds no live voice.
 */
#include "audio_source.h"

#include <algorithm>

namespace platform {

// Destruction may already have run through the hook; owner_ is null by then, so the voice is not
// freed twice.
AudioSource::~AudioSource() { onComponentDestroyed(); }

AudioMixer* AudioSource::mixer() const {
    AudioService* s = engine().serviceFor<AudioService>("sound");
    return s ? &s->mixer() : nullptr;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (owner_) owner_->setVolume(voice_, volume_);
}

void AudioSource::setPitch(float rate) {
    pitch_ = std::max(rate, 0.01f);
    if (owner_) owner_->setPitch(voice_, pitch_);
}

void AudioSource::play() {
    if (!owner_) {
        owner_ = mixer();
        if (!owner_) return;  // an app without sound plays nothing
        voice_ = owner_->createSource();
    }
    // Changes to the public clip and loop fields reach the voice here, at the next play.
    owner_->setClip(voice_, clip);
    owner_->setLoop(voice_, loop);
    owner_->setVolume(voice_, volume_);
    owner_->setPitch(voice_, pitch_);
    owner_->play(voice_);
}

void AudioSource::stop() {
    if (owner_) owner_->stop(voice_);
}

bool AudioSource::isPlaying() const { return owner_ && owner_->isPlaying(voice_); }

void AudioSource::onActiveInHierarchyChanged(bool active) {
    if (active && playOnAwake) play();
    if (!active) stop();
}

void AudioSource::onComponentDestroyed() {
    if (!owner_) return;
    owner_->destroySource(voice_);
    owner_ = nullptr;
}

}  // namespace platform
