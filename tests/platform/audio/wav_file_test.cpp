/*
 * Checks WAV saving and loading by way of real files in a temporary folder. Clips are generated as
 * sine waves, saved, loaded back and compared for length, layout and level, with and without a
 * change of sample rate. The failure tests damage the bytes of a valid file, or use unusable
 * paths, and expect an empty clip or a false result. The shared log is part of each check: success
 * leaves it empty, and each failure adds one line.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class WavFileTest : public ::testing::Test {
  protected:
    fs::path writeBytes(const std::string& name, const std::string& bytes) {
        const fs::path file = dir_ / name;
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string readBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // Stream buffer iterators copy raw bytes; formatted reading would skip whitespace values.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A 440 Hz sine at half scale.
    static AudioClip sine(int rate, int channels, std::size_t frames) {
        // Each channel gets the same value, stored interleaved.
        AudioClip clip{rate, channels, {}};
        for (std::size_t f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                clip.samples.push_back(
                    0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * f / rate)));
        return clip;
    }

    Log log{false};
    platform::TempFolder folder_{"carpark-wav"};
    // Refers to the path inside folder_, so folder_ has to be declared first.
    const fs::path& dir_ = folder_.path();
};

TEST_F(WavFileTest, SavedClipLoadsBackTheSame) {
    // Sixty milliseconds of sound. The multiplication comes first because 6 / 100 alone would be 0
    // in integers.
    const AudioClip click = sine(kMixRate, 1, kMixRate * 6 / 100);
    const fs::path file = dir_ / "click.wav";
    ASSERT_TRUE(saveWav(click, file, log));
    const AudioClip loaded = loadWav(file, log);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(loaded.frames(), click.frames());
    EXPECT_EQ(loaded.channels, 1);
    EXPECT_EQ(loaded.sampleRate, kMixRate);
    for (std::size_t i = 0; i < click.samples.size(); ++i)
        ASSERT_NEAR(loaded.samples[i], click.samples[i], 1.0 / 32767 + 1e-6) << "sample " << i;
}

TEST_F(WavFileTest, ConvertsRateAndKeepsChannelLayout) {
    const struct {
        int rate, channels, target, loadedChannels;
    } cases[] = {{44100, 1, 48000, 1}, {44100, 2, 48000, 2}, {48000, 2, 44100, 2}, {22050, 1, 48000, 1}};
    for (const auto& c : cases) {
        const AudioClip source = sine(c.rate, c.channels, static_cast<std::size_t>(c.rate / 10));
        const fs::path file = dir_ / "tone.wav";
        ASSERT_TRUE(saveWav(source, file, log));
        const AudioClip loaded = loadWav(file, log, c.target);
        // The message is evaluated only on failure, when the log has a first line to index.
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0].text;
        EXPECT_EQ(loaded.sampleRate, c.target);
        EXPECT_EQ(loaded.channels, c.loadedChannels);
        // A tenth of a second stays a tenth of a second, and the tone keeps its level.
        EXPECT_NEAR(static_cast<double>(loaded.frames()), c.target / 10.0, c.target / 200.0)
            << c.rate << " -> " << c.target;
        float peak = 0.0f;
        for (float s : loaded.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.5f, 0.03f) << c.rate << " -> " << c.target;
    }
}

TEST_F(WavFileTest, BrokenFilesGiveAnErrorLineAndAnEmptyClip) {
    const AudioClip good = sine(48000, 1, 480);
    ASSERT_TRUE(saveWav(good, dir_ / "good.wav", log));
    const std::string valid = readBytes(dir_ / "good.wav");
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    std::string otherRiff = valid;
    // Bytes 8 to 11 of a RIFF file name its form type, which is "WAVE" in a valid file.
    otherRiff.replace(8, 4, "AVI ");
    // Keeps the 44-byte header and 100 bytes of samples, while the header still declares the full
    // length.
    std::string cutInData = valid.substr(0, 44 + 100);
    std::string hugeClaim = cutInData;
    // The data size at offset 40 is little-endian, so these bytes claim 4294967280 bytes with only
    // 100 present.
    hugeClaim.replace(40, 4, "\xf0\xff\xff\xff");
    std::string noSamples = valid.substr(0, 44);
    // Built by count because a literal of zero bytes would be taken as an empty string.
    noSamples.replace(40, 4, std::string(4, '\0'));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"garbage.wav", garbage},
        {"truncated-header.wav", valid.substr(0, 20)},
        {"cut-in-format-chunk.wav", valid.substr(0, 30)},
        {"not-a-wave.wav", otherRiff},
        {"no-samples.wav", noSamples},
        {"cut-in-data.wav", cutInData},
        {"claims-4-gb.wav", hugeClaim},
    };
    for (const auto& c : cases) {
        // Drops earlier lines so that the count below belongs to this case alone.
        log.clear();
        const fs::path file = writeBytes(c.name, c.bytes);
        const AudioClip clip = loadWav(file, log);
        // A file cut off in its samples gives nothing at all, not the part that could be read.
        EXPECT_TRUE(clip.empty()) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << log.lines()[0].text;
    }
}

TEST_F(WavFileTest, MissingFileGivesAnErrorLineAndAnEmptyClip) {
    const AudioClip clip = loadWav(dir_ / "nowhere.wav", log);
    EXPECT_TRUE(clip.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("nowhere.wav"));
}

TEST_F(WavFileTest, SaveRefusesEmptyClipsAndUnwritablePaths) {
    EXPECT_FALSE(saveWav(AudioClip{}, dir_ / "empty.wav", log));
    // A refused save must not leave a file behind.
    EXPECT_FALSE(fs::exists(dir_ / "empty.wav"));
    // The parent folder does not exist, and saveWav is expected to fail instead of creating it.
    EXPECT_FALSE(saveWav(sine(48000, 1, 10), dir_ / "no-such-folder" / "x.wav", log));
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace platform
