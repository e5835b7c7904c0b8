#pragma once
// The game's stock sounds, synthesised once at start-up (no sound files to ship). The clips are
// deterministic: the same rate gives the same samples on every run.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace platform {

/// Every stock sound, shared read-only with the sources that play them.
struct ClipSet {
    std::shared_ptr<const AudioClip> engineHum;      ///< mono, loops seamlessly, 1 s
    std::shared_ptr<const AudioClip> crashThud;      ///< mono, one shot, 0.7 s
    std::shared_ptr<const AudioClip> finishFanfare;  ///< stereo, one shot, 1.4 s
    std::shared_ptr<const AudioClip> failSting;      ///< stereo, one shot, 1.4 s
    std::shared_ptr<const AudioClip> buttonClick;    ///< mono, one shot, 0.06 s
    std::shared_ptr<const AudioClip> musicLoop;      ///< stereo, loops seamlessly, 8 s (4 bars)
};

/// Makes the stock sounds at one sample rate. Every clip peaks below 1.
class ClipSynth {
  public:
    /// `sampleRate` in Hz: 44100 or 48000 (anything else is taken as 48000).
    explicit ClipSynth(int sampleRate = kMixRate);

    /// Sample rate of the clips this synthesiser makes, in Hz.
    int sampleRate() const { return rate_; }

    /// A low engine rumble whose every partial fits the loop a whole number of times, so it
    /// loops without a seam. Play it with pitch `engineHumPitch(rpm)`.
    AudioClip engineHum() const;
    /// A heavy low thump with a short crunch on top: the car hitting something.
    AudioClip crashThud() const;
    /// A bright rising major arpeggio ending on a held chord: level complete.
    AudioClip finishFanfare() const;
    /// A soft descending minor figure that sags at the end: level failed.
    AudioClip failSting() const;
    /// A short soft tick for interface buttons.
    AudioClip buttonClick() const;
    /// Four cheerful bars (pad chords, bass, plucked arpeggio with echo, light drums) at
    /// 120 beats a minute; the tails of the last bar wrap into the first, so it loops cleanly.
    AudioClip musicLoop() const;

    /// All of the above, ready to share.
    ClipSet makeAll() const;

  private:
    int rate_;
};

/// Playback rate for the engine hum at an engine speed `rpm01` in [0 (idle), 1 (redline)];
/// rises from 0.75 to 2.0, values outside the range are clamped.
float engineHumPitch(float rpm01);

}  // namespace platform
