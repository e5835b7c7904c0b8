#pragma once
// The game's own sounds, synthesised when first asked for (no sound files to ship). The clips
// are deterministic: the same rate gives the same samples on every run.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace content {

/// Every stock sound, shared read-only with the sources that play them.
struct ClipSet {
    std::shared_ptr<const platform::AudioClip> engineHum;      ///< mono, loops seamlessly, 1 s
    std::shared_ptr<const platform::AudioClip> crashThud;      ///< mono, one shot, 0.7 s
    std::shared_ptr<const platform::AudioClip> finishFanfare;  ///< stereo, one shot, 1.4 s
    std::shared_ptr<const platform::AudioClip> failSting;      ///< stereo, one shot, 1.4 s
    std::shared_ptr<const platform::AudioClip> buttonClick;    ///< mono, one shot, 0.06 s
    std::shared_ptr<const platform::AudioClip> musicLoop;      ///< stereo, loops seamlessly, 8 s (4 bars)
    std::shared_ptr<const platform::AudioClip> reverseBeeper;  ///< mono, loops seamlessly, 1 s
    std::shared_ptr<const platform::AudioClip> tyreSqueal;     ///< mono, loops seamlessly, 1 s
    std::shared_ptr<const platform::AudioClip> handbrake;  ///< the lever's ratchet: mono, one shot, 0.35 s
};

/// Makes the stock sounds at one sample rate. Every clip peaks below 1.
class ClipSynth {
  public:
    /// `sampleRate` in Hz: 44100 or 48000 (anything else is taken as 48000).
    explicit ClipSynth(int sampleRate = platform::kMixRate);

    /// Sample rate of the clips this synthesiser makes, in Hz.
    int sampleRate() const { return rate_; }

    /// A low engine rumble whose every partial fits the loop a whole number of times, so it
    /// loops without a seam. Play it with pitch `engineHumPitch(rpm)`.
    platform::AudioClip engineHum() const;
    /// A heavy low thump with a short crunch on top: the car hitting something.
    platform::AudioClip crashThud() const;
    /// A bright rising major arpeggio ending on a held chord: level complete.
    platform::AudioClip finishFanfare() const;
    /// A soft descending minor figure that sags at the end: level failed.
    platform::AudioClip failSting() const;
    /// A short soft tick for interface buttons.
    platform::AudioClip buttonClick() const;
    /// Four cheerful bars (pad chords, bass, plucked arpeggio with echo, light drums) at
    /// 120 beats a minute; the tails of the last bar wrap into the first, so it loops cleanly.
    platform::AudioClip musicLoop() const;
    /// A reversing alarm: one beep of 0.45 s at about 1 kHz each second, looping.
    platform::AudioClip reverseBeeper() const;
    /// Tyres sliding on tarmac: a wavering whistle over hiss, looping; play it at a volume that
    /// follows how hard the tyres work.
    platform::AudioClip tyreSqueal() const;
    /// The handbrake lever pulled up: a quick run of ratchet clicks and the lever's stop.
    platform::AudioClip handbrakeRatchet() const;

    /// All of the above, ready to share.
    ClipSet makeAll() const;

  private:
    int rate_;
};

/// The game's clips at `sampleRate` (as ClipSynth takes it), made on the first call for that
/// rate and shared by every later one: synthesis takes a moment and many runs play no sound.
const ClipSet& gameClips(int sampleRate);

/// Playback rate for the engine hum at an engine speed `rpm01` in [0 (idle), 1 (redline)];
/// rises from 0.75 to 2.0, values outside the range are clamped.
float engineHumPitch(float rpm01);

}  // namespace content
