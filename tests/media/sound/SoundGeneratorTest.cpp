/*
 * Judges synthesised sounds by numbers instead of by ear. A fixture builds the whole set of clips
 * into an audio registry, then helpers reduce a clip's samples to level, brightness and
 * fundamental pitch, which the tests hold against limits for that sound. Further tests build the
 * same set one step at a time and compare it sample by sample, start eleven sounds together, and
 * write the set to disk to read the WAV headers back. The sorted name list is shared by these
 * tests, so adding or dropping a sound starts there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "media/sound/SoundGenerator.h"
#include "media/sound/SoundRecipes.h"
#include "media/sound/Synth.h"

using namespace vantile::sound;

namespace {

// Largest positive 16-bit sample; dividing by it turns levels into fractions of full scale.
constexpr double kFull = 32767.0;

struct Stats {
    double seconds, peak, rms, mean;
    double brightness;  // Hz: the energy-weighted mean frequency, from the slope against the level
};

// A silent clip makes slopes / squares 0/0; std::min then keeps its 1.0 and brightness comes out
// as half the sample rate, 22050 Hz at 44100, which is above each band used below.
Stats Measure(const vt::AudioClip& clip) {
    const auto& s = clip.samples;
    double peak = 0, sum = 0, squares = 0, slopes = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<double>(s[i])));
        sum += s[i];
        squares += static_cast<double>(s[i]) * s[i];
        // The first sample has no predecessor, so slopes start at the second. For a 1000 Hz sine
        // at 44100 Hz, sqrt(slopes / squares) is about 0.1424; half of it through asin gives
        // 0.0712, and times 44100 / pi that is 1000 Hz again.
        if (i > 0) slopes += std::pow(static_cast<double>(s[i]) - s[i - 1], 2);
    }
    const double n = static_cast<double>(s.size());
    // A sine of frequency f has slopes 2 sin(pi f / rate) times its level.
    const double brightness =
        clip.sampleRate / M_PI * std::asin(std::min(1.0, std::sqrt(slopes / squares) / 2));
    return {clip.Duration(), peak / kFull, std::sqrt(squares / n) / kFull, sum / n / kFull, brightness};
}

// Fundamental by normalised autocorrelation over a window after the attack, refined by a
// parabola through the peak.
double Fundamental(const vt::AudioClip& clip) {
    const auto& s = clip.samples;
    const size_t from = static_cast<size_t>(0.02 * clip.sampleRate), window = 2048;
    // The 600 spare samples keep s[i + lag] in range, as the longest lag read at 44100 Hz is 442.
    // A clip under 882 + 2048 + 600 samples, about 80 ms, yields 0 for no pitch.
    if (s.size() < from + window + 600) return 0;
    auto corr = [&](int lag) {
        double num = 0, a = 0, b = 0;
        for (size_t i = from; i < from + window; ++i) {
            num += static_cast<double>(s[i]) * s[i + lag];
            a += static_cast<double>(s[i]) * s[i];
            b += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        // Dividing by both windows' energy keeps a fading tone near 1 at its period, although the
        // later window is quieter. The tiny term avoids 0/0 on silence.
        return num / std::sqrt(a * b + 1e-9);
    };
    // Searches 100 to 4000 Hz, which is lags 441 down to 11 at 44100 Hz.
    const int minLag = clip.sampleRate / 4000, maxLag = clip.sampleRate / 100;
    std::vector<double> r(maxLag + 2);
    // One lag beyond each end is filled too, because the peak test and the parabola read both
    // neighbours.
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) r[lag] = corr(lag);
    // The first strong peak is the period (later ones are its multiples).
    const double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        // A 441 Hz tone correlates almost equally at lags 100, 200 and 300; taking the first
        // within 90% of the best gives 100, where the plain maximum could land an octave low.
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Neighbours 0.90 and 0.94 around a peak of 1.00 give d = -0.04 / -0.32 = 0.125, so
            // lag 100 becomes 100.125 and 441 Hz becomes 440.4 Hz.
            const double d = (r[lag - 1] - r[lag + 1]) / (2 * (r[lag - 1] - 2 * r[lag] + r[lag + 1]));
            return clip.sampleRate / (lag + d);
        }
    }
    return 0;
}

// Kept in string order, so score10 precedes score2: the list is compared whole with what Names()
// returns.
const std::vector<std::string> kGameNames = {
    "ad_jingle", "addcoins", "button_click", "crown_drop", "deal",   "error",  "fireboom", "flingcard1",
    "lost",      "put",      "score1",       "score10",    "score2", "score3", "score4",   "score5",
    "score6",    "score7",   "score8",       "score9",     "undo",   "unlock", "win"};

// gtest constructs this anew for each test, so plays counted in one test do not show in another.
struct SoundGeneratorTest : ::testing::Test {
    vt::Audio audio;
    SoundGeneratorTest() { SoundGenerator(audio).BuildAll(); }
    const vt::AudioClip& Clip(const std::string& name) { return *audio.Get(name); }
};

}  // namespace

TEST_F(SoundGeneratorTest, EveryNameTheGamePlaysIsRegistered) {
    EXPECT_EQ(audio.Names(), kGameNames);
    EXPECT_TRUE(Synthesize("no_such_sound").empty());
}

// Limits per clip: how long it may last for its moment, and a band of brightness that tells a low
// buzz from a bright snap.
TEST_F(SoundGeneratorTest, EachClipIsShortCleanAndFitsItsMoment) {
    struct Case {
        const char* name;
        double maxSeconds;
        double minHz, maxHz;  // brightness
    };
    const Case cases[] = {
        {"put", 0.2, 1000, 3500},       {"flingcard1", 0.3, 1500, 6000},  {"deal", 0.5, 1500, 6000},
        {"undo", 0.3, 1000, 5000},      {"button_click", 0.1, 800, 3000}, {"error", 0.4, 100, 500},
        {"lost", 1.5, 150, 700},        {"unlock", 0.7, 1000, 3500},      {"addcoins", 0.6, 2000, 6000},
        {"crown_drop", 1.2, 800, 3000}, {"fireboom", 1.2, 500, 4000},     {"win", 2.5, 700, 3000},
        {"ad_jingle", 1.0, 500, 3500},
    };
    std::vector<std::string> checked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checked.push_back(c.name);
        const vt::AudioClip& clip = Clip(c.name);
        const Stats st = Measure(clip);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(st.seconds, 0.03);
        EXPECT_LE(st.seconds, c.maxSeconds);
        EXPECT_GT(st.brightness, c.minHz);
        EXPECT_LT(st.brightness, c.maxHz);
    }
    for (int i = 1; i <= 10; ++i) checked.push_back("score" + std::to_string(i));
    for (const std::string& name : checked) {
        SCOPED_TRACE(name);
        const vt::AudioClip& clip = Clip(name);
        const Stats st = Measure(clip);
        EXPECT_LT(st.peak, 0.9) << "headroom below full scale";
        EXPECT_GT(st.peak, 0.25) << "audible";
        EXPECT_GT(st.rms, 0.01);
        EXPECT_LT(std::abs(st.mean), 0.001) << "no DC offset";
        // Starts and ends at rest: no click when a channel starts or stops it.
        EXPECT_LE(std::abs(clip.samples.front()), 32);
        EXPECT_LE(std::abs(clip.samples.back()), 32);
    }
    // 13 table rows and 10 scores make 23; a sound added to the name list fails here until it gets
    // its limits.
    EXPECT_EQ(checked.size(), kGameNames.size());
}

TEST_F(SoundGeneratorTest, FoundationArrivalsClimbInPitch) {
    double previous = 0;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("score" + std::to_string(n));
        const double f0 = Fundamental(Clip("score" + std::to_string(n)));
        EXPECT_NEAR(f0, ScoreFrequency(n), ScoreFrequency(n) * 0.02);
        if (n > 1) {
            // A whole tone is a ratio of about 1.122, so 1.1 leaves room for measuring error.
            EXPECT_GT(f0, previous * 1.1) << "each arrival at least a whole tone higher";
        }
        previous = f0;
    }
    EXPECT_LT(Measure(Clip("score10")).seconds, 0.5) << "a fast run must not smear";
}

TEST(SoundGeneratorSlicing, StepBuildsAClipAtATimeAndMatchesBuildAll) {
    vt::Audio sliced, whole;
    SoundGenerator stepper(sliced);
    ASSERT_EQ(stepper.Total(), kGameNames.size());
    for (size_t i = 1; i < stepper.Total(); ++i) {
        // A budget of 0 still has to build one clip, so 22 calls report unfinished and the 23rd
        // reports done.
        EXPECT_FALSE(stepper.Step(0));
        EXPECT_EQ(stepper.Built(), i);
        EXPECT_EQ(sliced.Names().size(), i);
    }
    EXPECT_TRUE(stepper.Step(0));
    EXPECT_TRUE(stepper.Step(1000)) << "stepping a finished generator is harmless";
    EXPECT_EQ(stepper.Built(), stepper.Total());

    SoundGenerator(whole).BuildAll();
    // Deterministic: no state leaks from one clip into the next, whatever the order of frames.
    for (const std::string& name : kGameNames)
        EXPECT_EQ(sliced.Get(name)->samples, whole.Get(name)->samples) << name;
}

TEST_F(SoundGeneratorTest, ClimbingRunPlaysOverlappedOnTheDummyDevice) {
    ASSERT_TRUE(audio.Open());
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(audio.PlayOneShot("score" + std::to_string(n)));
    EXPECT_TRUE(audio.PlayOneShot("win"));
    // Ten scores and the win were started with no time between them, so all eleven must still be
    // sounding.
    EXPECT_EQ(audio.PlayingCount(), 11);
    EXPECT_EQ(audio.LastPlayed(), "win");
    EXPECT_EQ(audio.PlayCount("score5"), 1);
}

TEST_F(SoundGeneratorTest, WritesEveryClipAsAWavFile) {
    // A folder of this process's own: test runs side by side must not share it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantile_sound_test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(WriteClipsToFolder(audio, dir.string()), static_cast<int>(kGameNames.size()));
    for (const std::string& name : kGameNames) {
        SCOPED_TRACE(name);
        std::ifstream in(dir / (name + ".wav"), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Guards the fixed-offset reads below: the rate sits at byte 24 and the data size at byte
        // 40 of a 44-byte header.
        ASSERT_GE(bytes.size(), 44u);
        uint32_t rate = 0, dataBytes = 0;
        std::memcpy(&rate, bytes.data() + 24, 4);
        std::memcpy(&dataBytes, bytes.data() + 40, 4);
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
        EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
        EXPECT_EQ(rate, 44100u);
        EXPECT_EQ(dataBytes, Clip(name).samples.size() * 2);
        EXPECT_EQ(bytes.size(), 44u + dataBytes);
    }
    std::filesystem::remove_all(dir);
}
