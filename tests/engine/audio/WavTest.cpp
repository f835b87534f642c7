/*
 * Checks the WAV writer from two sides: the encoded header is read field by field at its byte
 * offsets, and a written file is loaded again through SDL. Both use the same seven-sample clip
 * from Sample, so the expected sizes are fixed. The file test also covers a failed write and
 * removes its folder at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"

using namespace vt;

namespace {
// Assembles the value from little-endian bytes whatever the host's order. The top byte is widened
// to unsigned first, since shifting a byte of 0x80 or more by 24 would overflow a signed int.
uint32_t Read32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

AudioClip Sample() {
    AudioClip clip;
    clip.name = "put";
    clip.sampleRate = 22050;
    // Includes zero, both signs and both 16-bit extremes. Seven samples make 14 bytes of data.
    clip.samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    return clip;
}
}  // namespace

TEST(WavTest, HeaderDescribesMonoSixteenBitPcm) {
    const std::vector<uint8_t> bytes = EncodeWav(Sample());
    ASSERT_EQ(bytes.size(), 44u + 14u);
    const uint8_t* p = bytes.data();
    EXPECT_EQ(std::memcmp(p, "RIFF", 4), 0);
    // The RIFF size leaves out its own first eight bytes: 58 - 8 = 50.
    EXPECT_EQ(Read32(p + 4), bytes.size() - 8);
    EXPECT_EQ(std::memcmp(p + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read32(p + 16), 16u);
    EXPECT_EQ(Read16(p + 20), 1);  // PCM
    EXPECT_EQ(Read16(p + 22), 1);  // mono
    EXPECT_EQ(Read32(p + 24), 22050u);
    // Bytes per second: 22050 samples x 1 channel x 2 bytes.
    EXPECT_EQ(Read32(p + 28), 44100u);
    EXPECT_EQ(Read16(p + 32), 2);
    EXPECT_EQ(Read16(p + 34), 16);
    EXPECT_EQ(std::memcmp(p + 36, "data", 4), 0);
    EXPECT_EQ(Read32(p + 40), 14u);
    EXPECT_EQ(Read16(p + 44 + 6), 32767);  // little-endian samples
    // Sample 4 is -32768, whose two's complement bits read as 0x8000 when unsigned.
    EXPECT_EQ(Read16(p + 44 + 8), 0x8000);
}

// An outside reader (SDL's own) must take the file as we mean it.
TEST(WavTest, WrittenFileLoadsBackThroughSdl) {
    // A folder of this process's own: test runs side by side must not share it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantile_wav_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "put.wav").string();
    ASSERT_TRUE(WriteWav(Sample(), path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    SDL_AudioSpec got;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &got, &buf, &len), nullptr) << SDL_GetError();
    EXPECT_EQ(got.freq, 22050);
    EXPECT_EQ(got.channels, 1);
    EXPECT_EQ(got.format, AUDIO_S16LSB);
    // Must stop the test on a mismatch, because the copy below writes len bytes into room for
    // exactly seven samples.
    ASSERT_EQ(len, 14u);
    std::vector<int16_t> back(7);
    std::memcpy(back.data(), buf, len);
    SDL_FreeWAV(buf);
    EXPECT_EQ(back, Sample().samples);

    LogCapture log;
    // WriteWav does not create missing folders; it returns false and logs an error.
    EXPECT_FALSE(WriteWav(Sample(), (dir / "missing" / "x.wav").string()));
    EXPECT_TRUE(log.Contains("cannot write", LogLevel::Error));
    std::filesystem::remove_all(dir);
}
