#include "platform/audio/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace platform {

namespace {

// SDL_LoadWAV hands back a buffer that only SDL_FreeWAV may release.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

AudioClip failed(Log& log, const std::filesystem::path& file, const std::string& why) {
    log.error("audio: cannot load the sound file " + file.string() + ": " + why);
    return {};
}

// SDL allocates whatever a chunk header claims before it finds the file is shorter, so a few
// forged bytes could ask for 4 GB. Walk the chunk headers first; anything else SDL reports.
bool chunkClaimsTooMuch(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (error || !in.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0) return false;
    std::uintmax_t at = sizeof riff;
    unsigned char header[8];
    while (at + sizeof header <= size && in.seekg(static_cast<std::streamoff>(at)) &&
           in.read(reinterpret_cast<char*>(header), sizeof header)) {
        const std::uintmax_t length =
            header[4] | header[5] << 8 | header[6] << 16 | std::uintmax_t{header[7]} << 24;
        if (length > size - at - sizeof header) return true;
        at += sizeof header + length + (length & 1);  // chunks are padded to even sizes
    }
    return false;
}

}  // namespace

AudioClip loadWav(const std::filesystem::path& file, Log& log, int sampleRate) {
    if (chunkClaimsTooMuch(file)) return failed(log, file, "a chunk claims more bytes than the file holds");
    // A data chunk cut short (an interrupted copy) is a broken file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec source{};
    WavBuffer wav;
    if (SDL_LoadWAV(file.c_str(), &source, &wav.data, &wav.length) == nullptr)
        return failed(log, file, SDL_GetError());
    if (wav.length == 0 || source.channels == 0) return failed(log, file, "it holds no sound");

    const int channels = source.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), sampleRate) < 0)
        return failed(log, file, SDL_GetError());

    // SDL converts in place and may need up to len_mult times the input's room.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), wav.data, wav.length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.length);
    if (SDL_ConvertAudio(&cvt) < 0) return failed(log, file, SDL_GetError());

    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    const auto values = static_cast<std::size_t>(cvt.len_cvt) / sizeof(float);
    clip.samples.resize(values - values % static_cast<std::size_t>(channels));
    std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(float));
    // Float files may hold anything; the mixer expects [-1, 1] and no NaN.
    for (float& s : clip.samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    if (clip.empty()) return failed(log, file, "it holds no sound");
    return clip;
}

namespace {

void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

}  // namespace

bool saveWav(const AudioClip& clip, const std::filesystem::path& file, Log& log) {
    if (clip.empty()) {
        log.error("audio: not writing the empty clip to " + file.string());
        return false;
    }
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);  // format chunk size
    putLe(out, 1, 2);   // integer PCM
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * channels * 2, 4);  // bytes per second
    putLe(out, channels * 2, 2);         // bytes per frame
    putLe(out, 16, 2);                   // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (float s : clip.samples) {
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))),
              2);
    }
    out.close();
    if (!out) {
        log.error("audio: cannot write the sound file " + file.string());
        return false;
    }
    return true;
}

}  // namespace platform
