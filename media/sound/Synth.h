#pragma once
// A tiny synthesizer for the game's sound effects: additive notes (plucks, bells, brass), filtered
// noise bursts (card snaps, swishes, booms) and a finishing pass (DC removal, edge fades,
// normalising). Everything is deterministic: a clip's noise is seeded from its name.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace vantile::sound {

inline constexpr int kSampleRate = 44100;

// xorshift32: fast, and ours, so the shared game generator's sequence is never disturbed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    explicit Noise(std::string_view name) : Noise(Seed(name)) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.f / 2147483648.f);
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Next() + 1.f); }

private:
    static uint32_t Seed(std::string_view name);
    uint32_t state_;
};

// Sine of a phase given in cycles (table with linear interpolation).
float SinCycles(float phase);

struct Partial {
    float ratio = 1;  // times the note's frequency
    float amp = 1;
    float decay = 0;  // its own exponential time constant in seconds; 0 = follows the note only
};

struct Note {
    float start = 0;      // seconds into the clip
    float freq = 440;     // Hz
    float length = 0.2f;  // seconds until the release starts
    float gain = 1;
    float attack = 0.003f;  // linear rise, seconds
    float decay = 0;        // exponential time constant of the whole note; 0 = sustained
    float release = 0.02f;  // raised-cosine fade after length
    float glideTo = 0;      // frequency reached at the end of length (exponential glide); 0 = none
    float vibratoHz = 0;
    float vibratoDepth = 0;                                   // fraction of the frequency
    float vibratoDelay = 0;                                   // seconds before the vibrato fades in
    std::vector<Partial> partials = std::vector<Partial>(1);  // the fundamental alone
};

enum class Filter { LowPass, BandPass, HighPass };

struct Burst {
    float start = 0;
    float length = 0.05f;  // seconds until the release starts
    float gain = 1;
    float attack = 0.001f;
    bool swell = false;   // attack rises exponentially (a sound played backwards)
    float decay = 0.01f;  // exponential time constant after the attack; 0 = held
    float release = 0.004f;
    Filter filter = Filter::BandPass;
    float freq = 2000;
    float freqTo = 0;  // centre frequency at the end of length; 0 = fixed
    float q = 1;
};

// One clip being built, in floating point at kSampleRate.
class Track {
public:
    explicit Track(float seconds, std::string_view name)
        : samples_(static_cast<size_t>(seconds * kSampleRate + 0.5f), 0.f), noise_(name) {}

    void Add(const Note& note);
    void Add(const Burst& burst);
    // Adds several notes of one kind, one per frequency, `step` seconds apart from note.start.
    void Arpeggio(Note note, std::initializer_list<float> freqs, float step);

    // DC removal, fades at both ends, then scaled so the loudest sample is `peak` of full scale.
    void Finish(float peak, float fadeIn = 0.001f, float fadeOut = 0.01f);
    std::vector<int16_t> ToPcm16() const;

    Noise& Rng() { return noise_; }
    const std::vector<float>& Samples() const { return samples_; }
    float Seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::vector<float> samples_;
    Noise noise_;
};

// Equal-tempered frequency of a note by MIDI number (69 = A4 = 440 Hz).
float Midi(float note);

}  // namespace vantile::sound
