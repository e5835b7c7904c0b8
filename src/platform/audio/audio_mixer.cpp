/*
 * Mixes sources into stereo float blocks, either for an SDL device's callback thread or for a
 * direct caller of render. Source calls lock the mutex, resolve the handle to a voice and change
 * its fields; the next block rendered under the same lock picks the changes up. Slots of destroyed
 * sources are reused, and a generation number per slot keeps old handles from reaching the new
 * occupant. When no device can be opened, the same state and rendering path work without one.
 */
#include "platform/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mixer_voice.h"
#include "platform/audio/soft_limiter.h"

namespace platform {

using mixer::Voice;

namespace {

// NaN is tested first because std::clamp would pass it through: its comparisons with NaN are all
// false.
float clampGain(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void SDLCALL deviceCallback(void* mixer, Uint8* stream, int bytes) {
    // One stereo float frame is 8 bytes, so an 8192-byte stream holds 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
    static_cast<AudioMixer*>(mixer)->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioMixer::AudioMixer(Log& log, const MixerSettings& settings)
    : log_(log), rate_(settings.sampleRate > 0 ? settings.sampleRate : kMixRate) {
    // SDL opens a device paused; callbacks begin only with this call.
    if (settings.openDevice && openDevice(settings)) SDL_PauseAudioDevice(device_, 0);
}

bool AudioMixer::openDevice(const MixerSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.error(std::string("audio: no sound driver (") + SDL_GetError() + "); running silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    // Clamped before narrowing to 16 bits: 70000 would otherwise wrap to 4464.
    want.samples = static_cast<Uint16>(std::clamp(settings.deviceBufferFrames, 64, 8192));
    want.callback = deviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log_.error(std::string("audio: cannot open the sound device (") + SDL_GetError() +
                   "); running silent");
        // Balances the successful init here, since the destructor quits the subsystem only when a
        // device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    log_.info(std::string("audio: playing through the ") + SDL_GetCurrentAudioDriver() + " driver at " +
              std::to_string(rate_) + " Hz");
    return true;
}

AudioMixer::~AudioMixer() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the voices and mutex outlive their last use.
        // The mutex must not be held here, as that callback needs it to finish.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// The caller must hold the mutex, and the pointer is good only while it does: createSource may
// grow the vector and move the voices.
Voice* AudioMixer::find(SourceId id) {
    if (id.generation == 0 || id.index >= voices_.size()) return nullptr;
    Voice& voice = voices_[id.index];
    return voice.alive && voice.generation == id.generation ? &voice : nullptr;
}

const Voice* AudioMixer::find(SourceId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

SourceId AudioMixer::createSource() {
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    Voice& voice = voices_[index];
    const std::uint32_t generation = voice.generation;
    // Clears everything the previous occupant left, while the generation survives so that handles
    // to that occupant stay stale.
    voice = Voice{};
    voice.generation = generation;
    voice.alive = true;
    return {index, generation};
}

void AudioMixer::destroySource(SourceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr) return;
    voice->alive = false;
    voice->state = Voice::State::Idle;
    // Gives up the mixer's share of the clip now instead of when the slot is reused.
    voice->clip.reset();
    // Skip 0 on wrap-around: it is the "no source" generation.
    voice->generation = voice->generation == UINT32_MAX ? 1 : voice->generation + 1;
    freeSlots_.push_back(id.index);
}

bool AudioMixer::exists(SourceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

void AudioMixer::setClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        voice->clip = std::move(clip);
        // Goes idle at once, without the fade of stop(), because the samples being faded are no
        // longer there.
        voice->state = Voice::State::Idle;
    }
}

void AudioMixer::setVolume(SourceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->volume = clampGain(volume);
}

void AudioMixer::setLoop(SourceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->loop = loop;
}

void AudioMixer::setPitch(SourceId id, float rate) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->pitch = std::isnan(rate) ? 1.0f : std::clamp(rate, 0.1f, 4.0f);
}

void AudioMixer::play(SourceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    if (voice == nullptr || !voice->clip || voice->clip->empty()) return;
    // Also takes a voice out of a fade that stop() began, so stopping and replaying at once
    // restarts at full volume setting.
    voice->state = Voice::State::Playing;
    voice->position = 0.0;
    // A fresh start begins at its volume; only changes while playing glide.
    voice->appliedVolume = voice->volume;
}

void AudioMixer::stop(SourceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    // A second stop during the fade returns here, so it cannot refill fadeLeft and prolong the
    // sound.
    if (voice == nullptr || voice->state != Voice::State::Playing) return;
    voice->state = Voice::State::FadingOut;
    voice->fadeLeft = mixer::kStopFadeFrames;
}

bool AudioMixer::isPlaying(SourceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = find(id);
    // A voice still fading out already counts as stopped.
    return voice != nullptr && voice->state == Voice::State::Playing;
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = clampGain(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::render(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    // Silence is written first, so the block is defined even with no live voice. It needs no lock
    // because it touches only the caller's buffer.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kMixChannels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_)
        if (voice.alive) mixer::mixVoice(voice, out, frames, rate_);
    // Master gain glides like source volumes, then the limiter keeps the sum in range.
    const float from = appliedMaster_;
    for (int f = 0; f < frames; ++f) {
        // The f + 1 makes the last frame land on the target: from 1 to 0 over 4 frames the gains
        // are 0.75, 0.5, 0.25 and 0.
        const float gain = from + (master_ - from) * static_cast<float>(f + 1) / frames;
        out[2 * f] = softLimit(out[2 * f] * gain);
        out[2 * f + 1] = softLimit(out[2 * f + 1] * gain);
    }
    // The next block starts its glide where this one ended, which avoids a step in gain between
    // blocks.
    appliedMaster_ = master_;
}

}  // namespace platform
