#pragma once
// Sound files: WAV in (through SDL, converted to the mixer's float format and rate) and WAV out
// (16-bit PCM, for dumping synthesised clips to listen to or to test the loader).

#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace platform {

/// Reads a RIFF WAVE file (any format SDL reads: 8/16/32-bit PCM, float, IMA/MS ADPCM, a-law,
/// mu-law) and converts it to float at `sampleRate` Hz. Mono stays mono; anything with more
/// channels becomes stereo. A missing, unreadable, corrupt, cut-short or empty file gives one
/// error line naming the file and an empty clip.
AudioClip loadWav(const std::filesystem::path& file, Log& log, int sampleRate = kMixRate);

/// Writes `clip` as 16-bit PCM WAV (samples clamped to [-1, 1]). Returns false after an error
/// line when the clip is empty or the file cannot be written.
bool saveWav(const AudioClip& clip, const std::filesystem::path& file, Log& log);

}  // namespace platform
