/*
 * Exercises the Audio class from registering clips to hearing them mixed. Tone synthesises the
 * clips, the fixture gives each test its own Audio, and results are read from Audio's play record,
 * from SDL_mixer's channel state and, in one test, from the final mixed stream. A clip has to be
 * registered before it can be played, but it may be registered before the device is opened.
 * Refusals are checked through a LogCapture created just before the calls it should see.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

using namespace vt;

namespace {

// The sample count is seconds times rate, cut to a whole number: 0.1 s at 44100 Hz gives 4410
// samples. The amplitude is the peak value, so it must stay within 32767 to fit the cast.
std::vector<int16_t> Tone(float seconds, float hz, int amplitude, int rate = 44100) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(amplitude * std::sin(6.2831853 * hz * static_cast<double>(i) / rate));
    return s;
}

// Puts SDL_AUDIODRIVER back however a test leaves it.
struct DriverOverride {
    // Holds a copy, because the pointer from getenv may stop being valid once setenv changes the
    // variable. It has meaning only when had is true.
    std::string saved;
    bool had;
    explicit DriverOverride(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        had = old != nullptr;
        if (had) saved = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // An unset variable is not the same as an empty one, so had decides between restoring the text
    // and removing the variable.
    ~DriverOverride() {
        if (had)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

struct AudioTest : ::testing::Test {
    Audio audio;
};

}  // namespace

TEST_F(AudioTest, RegistryAddsReplacesAndRemovesByName) {
    auto a = audio.Add("put", Tone(0.1f, 440, 1000), 44100);
    // 0.2 s at 22050 Hz is also 4410 samples, so Duration gives 0.2 only if it divides by the
    // clip's own rate.
    auto b = audio.Add("error", Tone(0.2f, 150, 1000, 22050), 22050);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(audio.Get("put"), a);
    EXPECT_EQ(b->sampleRate, 22050);
    EXPECT_NEAR(b->Duration(), 0.2f, 1e-3f);
    // The names come back sorted, not in the order they were added.
    EXPECT_EQ(audio.Names(), (std::vector<std::string>{"error", "put"}));

    auto replaced = audio.Add("put", Tone(0.3f, 880, 1000), 44100);
    EXPECT_EQ(audio.Get("put"), replaced);
    // The old clip is still held through a, so its address cannot be reused and the two pointers
    // must differ.
    EXPECT_NE(replaced, a);
    EXPECT_EQ(a->samples.size(), 4410u) << "a caller's copy survives its replacement";

    audio.Remove("put");
    EXPECT_FALSE(audio.Has("put"));
    EXPECT_EQ(audio.Get("put"), nullptr);

    LogCapture log;
    // An empty name and a zero rate are each refused with a null result and one logged error, and
    // nothing is registered.
    EXPECT_EQ(audio.Add("", Tone(0.1f, 440, 1000), 44100), nullptr);
    EXPECT_EQ(audio.Add("x", Tone(0.1f, 440, 1000), 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(audio.Has("x"));
}

TEST_F(AudioTest, PlaysThroughTheDummyDeviceAndRecordsWhatWasPlayed) {
    ASSERT_TRUE(audio.Open());
    EXPECT_GT(audio.DeviceFrequency(), 0);
    auto win = audio.Add("win", Tone(1.f, 660, 4000), 44100);
    audio.Add("put", Tone(1.f, 440, 4000), 22050);

    EXPECT_TRUE(audio.PlayOneShot("win"));
    EXPECT_TRUE(audio.PlayOneShot(*win, 0.5f));
    EXPECT_TRUE(audio.PlayOneShot("put"));
    // The tones last a second or more, so all three are still sounding when they are counted.
    EXPECT_EQ(audio.PlayingCount(), 3);
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"win", "win", "put"}));
    EXPECT_EQ(audio.PlayCount("win"), 2);
    EXPECT_EQ(audio.PlayCount("lost"), 0);
    EXPECT_EQ(audio.LastPlayed(), "put");

    audio.ClearRecord();
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_EQ(audio.LastPlayed(), "");
}

TEST_F(AudioTest, OverlappingOneShotsDoNotCutEachOther) {
    ASSERT_TRUE(audio.Open());
    for (int i = 1; i <= 10; ++i)
        audio.Add("score" + std::to_string(i), Tone(1.f, 400.f + 50 * i, 2000), 44100);
    for (int i = 1; i <= 10; ++i) audio.PlayOneShot("score" + std::to_string(i));
    EXPECT_EQ(audio.PlayingCount(), 10);

    // Past the pool the oldest effect gives way; nothing fails and every play is recorded.
    for (int i = 0; i < Audio::kChannels; ++i) audio.PlayOneShot("score1");
    // The ten scores plus kChannels more plays ask for ten channels too many, yet the count stops
    // at the size of the pool.
    EXPECT_EQ(audio.PlayingCount(), Audio::kChannels);
    EXPECT_EQ(audio.PlayCount("score1"), 1 + Audio::kChannels);
}

TEST_F(AudioTest, UnknownOrUnregisteredClipWarnsAndPlaysNothing) {
    ASSERT_TRUE(audio.Open());
    audio.Add("put", Tone(0.5f, 440, 1000), 44100);
    AudioClip stranger;
    stranger.name = "put";  // same name, but not the registered object
    stranger.samples = Tone(0.5f, 440, 1000);

    LogCapture log;
    EXPECT_FALSE(audio.PlayOneShot("no_such_sound"));
    // Being registered is a matter of identity: a clip object that merely shares the name is
    // refused.
    EXPECT_FALSE(audio.PlayOneShot(stranger));
    EXPECT_TRUE(log.Contains("no_such_sound", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_TRUE(audio.Played().empty());
}

TEST_F(AudioTest, MuteAndMasterVolumeScaleEveryChannel) {
    ASSERT_TRUE(audio.Open());
    audio.Add("deal", Tone(1.f, 440, 1000), 44100);

    audio.SetMasterVolume(0.5f);
    ASSERT_TRUE(audio.PlayOneShot("deal", 0.5f));
    // A volume of -1 asks without changing anything. Full volume is 128, so 128 x 0.5 x 0.5 = 32.
    EXPECT_EQ(Mix_Volume(0, -1), 32);  // 0.5 x 0.5 of full
    // The master volume is clamped to 1, which leaves the effect's own 0.5: 128 x 0.5 = 64.
    audio.SetMasterVolume(2.f);
    EXPECT_EQ(audio.MasterVolume(), 1.f);
    EXPECT_EQ(Mix_Volume(0, -1), 64) << "a playing effect follows the master volume";

    audio.SetMuted(true);
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "muting silences what is already sounding";
    EXPECT_FALSE(audio.PlayOneShot("deal"));
    EXPECT_EQ(audio.PlayCount("deal"), 1) << "muted plays are not recorded";
    audio.SetMuted(false);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    // The first effect still holds channel 0, so this one lands on channel 1, with its volume of 7
    // clamped to full.
    EXPECT_TRUE(audio.PlayOneShot("deal", 7.f));
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
}

// The device copy must carry the clip's samples at the asked volume: listen to the mixed output.
TEST_F(AudioTest, MixedOutputCarriesTheClipAtItsVolume) {
    ASSERT_TRUE(audio.Open());
    ASSERT_EQ(SDL_AUDIO_BITSIZE(AUDIO_S16SYS), 16);
    // Static so that the lambda needs no capture and can convert to the C callback SDL_mixer
    // takes; atomic because that callback runs on the audio thread.
    static std::atomic<int> peak{0};
    peak = 0;
    Mix_SetPostMix(
        [](void*, Uint8* stream, int len) {
            // The length is in bytes, so there are len / 2 samples, with the channels interleaved.
            const auto* s = reinterpret_cast<const int16_t*>(stream);
            int p = peak.load();
            for (int i = 0; i < len / 2; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
            peak = p;
        },
        nullptr);
    // Mono at 22050 Hz must come out right on a 44100 Hz stereo device too.
    audio.Add("tone", Tone(0.5f, 300, 12000, 22050), 22050);
    audio.PlayOneShot("tone", 0.5f);
    // Waits at most 400 x 5 ms = 2 s, and ends early once the peak nears the expected 12000 x 0.5
    // = 6000.
    for (int i = 0; i < 400 && peak < 5000; ++i) SDL_Delay(5);
    // Unhooked before the final read, so the peak can no longer change and later tests are not
    // listened to.
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_NEAR(peak.load(), 6000, 300);
}

TEST_F(AudioTest, FailingDriverLogsAWarningAndPlaysSilently) {
    {
        // The inner block ends the override before the rest of the test runs.
        DriverOverride driver("no_such_driver");
        LogCapture log;
        EXPECT_FALSE(audio.Open());
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_TRUE(log.Contains("playing silently", LogLevel::Warning));
    }
    audio.Add("win", Tone(0.2f, 660, 1000), 44100);
    // Without a device a play still succeeds and is recorded, but it takes up no channel, so
    // PlayingCount stays 0.
    EXPECT_TRUE(audio.PlayOneShot("win"));
    EXPECT_EQ(audio.LastPlayed(), "win") << "game flows are checked the same with or without a device";
    EXPECT_EQ(audio.PlayingCount(), 0);
    audio.Close();  // closing what never opened is harmless
}

TEST_F(AudioTest, CloseStopsEverythingAndReopenPlaysAgain) {
    // Registered before the device opens, so Open has to make clips that are already known
    // playable.
    audio.Add("fireboom", Tone(1.f, 80, 3000), 44100);
    ASSERT_TRUE(audio.Open());
    audio.PlayOneShot("fireboom");
    {
        Audio other;
        LogCapture log;
        EXPECT_FALSE(other.Open()) << "one device for the process";
        EXPECT_TRUE(log.Contains("already in use", LogLevel::Warning));
    }
    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(audio.Has("fireboom"));

    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.PlayOneShot("fireboom"));
    // Exactly one: the play from before Close did not carry over into the reopened device.
    EXPECT_EQ(audio.PlayingCount(), 1);
    // Replacing or removing a sounding clip stops it before its memory goes.
    audio.Add("fireboom", Tone(1.f, 90, 3000), 44100);
    EXPECT_EQ(audio.PlayingCount(), 0);
    audio.PlayOneShot("fireboom");
    audio.Remove("fireboom");
    EXPECT_EQ(audio.PlayingCount(), 0);
    audio.Add("lost", Tone(1.f, 200, 3000), 44100);
    audio.PlayOneShot("lost");
    // The destructor closes while "lost" is still sounding.
}
