/*
 * Turns notes and noise bursts into samples, mixes them into one float buffer per clip and
 * converts that buffer to 16-bit PCM. Both Add methods clip their event to the buffer, shape it
 * with an Envelope and add it to what is already there, so sounds may overlap. Bursts draw from
 * the track's one noise generator, so changing the order of bursts, or of draws through Rng,
 * changes the sound. Finish rewrites the buffer in place and measures its loudest sample, so it
 * belongs after the last Add and before ToPcm16.
 */
#include "media/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantile::sound {
namespace {
constexpr float kPi = 3.14159265358979f;
// Also the number of top phase bits that index the table: a 32-bit phase splits into 12 index bits
// and 20 fraction bits.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
// Above this a partial would fold back as an audible alias.
constexpr float kHighestPartial = 0.45f * kSampleRate;

// One entry more than a cycle, so interpolation may read index + 1 without a wrap test. Built
// once, on first use.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
        return t;
    }();
    return table;
}

// Sine of a phase already in [0, 1] cycles.
inline float SineUnit(float phase) {
    // A phase of exactly 1 gives x = 4096. The index is held at 4095 with a fraction of 1, which
    // lands on the last entry.
    const auto& table = SineTable();
    const float x = phase * kTableSize;
    const int i = std::min(static_cast<int>(x), kTableSize - 1);
    return table[i] + (table[i + 1] - table[i]) * (x - static_cast<float>(i));
}

// Linear attack, exponential decay, raised-cosine release: the shape every voice shares. Stepped
// one sample at a time so no exponential is evaluated per sample.
class Envelope {
public:
    // Takes seconds and keeps samples. Attack and release are at least one sample, so the scales
    // below never divide by zero. A decay of 0.01 s is 441 samples, a factor of exp(-1/441), about
    // 0.9977, per sample.
    Envelope(float attack, float decay, float length, float release, bool swell)
        : attack_(std::max(1.f, attack * kSampleRate)),
          length_(length * kSampleRate),
          release_(std::max(1.f, release * kSampleRate)),
          fall_(decay > 0 ? std::exp(-1.f / (decay * kSampleRate)) : 1.f),
          swell_(swell),
          grow_(std::exp(kSwell / attack_)) {}

    // Advances by one sample, so it must be called exactly once for each output sample, in order.
    float Next() {
        float e;
        if (n_ < attack_) {
            // An exponential rise from silence: what a decay sounds like backwards.
            e = swell_ ? (rise_ - 1.f) * kSwellScale : n_ * attackScale_;
            // Grows from 1 to e^5 over the attack, so the scaled value above runs from 0 to 1 and
            // meets the decay's starting level.
            rise_ *= grow_;
        } else {
            e = level_;
            level_ *= fall_;
        }
        // The release multiplies whichever stage is running, so a sound still in its attack when
        // length ends fades as well. Halfway through the release the factor is 0.5.
        if (n_ > length_) e *= 0.5f * (1.f + Cos((n_ - length_) * releaseScale_));
        n_ += 1.f;
        return e;
    }

private:
    static constexpr float kSwell = 5.f;
    static inline const float kSwellScale = 1.f / (std::exp(kSwell) - 1.f);
    // cos(pi x) for x in [0, 1], then held at -1.
    static float Cos(float x) { return SineUnit(0.25f + 0.5f * std::min(1.f, x)); }

    // Declaration order matters: the two scales and grow_ are initialised from attack_ and
    // release_, which must come first.
    float attack_, length_, release_, fall_;
    float attackScale_ = 1.f / attack_, releaseScale_ = 1.f / release_;
    bool swell_;
    float grow_;
    float n_ = 0, level_ = 1, rise_ = 1;
};

// Topology-preserving state-variable filter: stays stable while its frequency sweeps.
struct Svf {
    // ic1 and ic2 are the filter's memory; the rest are coefficients. Set changes only the
    // coefficients, so retuning in mid-sound does not restart the filter. They begin at zero, so
    // Set has to run before the first Process.
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void Set(float freq, float q) {
        // The tangent runs off to infinity at half the sample rate, hence the limit just below it.
        const float g = std::tan(kPi * std::clamp(freq, 10.f, 0.49f * kSampleRate) / kSampleRate);
        k = 1.f / q;
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float x, Filter kind) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case Filter::LowPass:
                return v2;
            case Filter::BandPass:
                return k * v1;  // unity gain at the centre
            case Filter::HighPass:
                // What is left of the input once the band and low parts are taken out.
                return x - k * v1 - v2;
        }
        return v2;
    }
};

struct Span {
    size_t begin, end;
};
// Half-open sample range, clipped to the clip. In a 0.12 s clip (5292 samples), a start of 0.1 s
// and 0.05 s of sound give 4410 to 5292, not 6615. A start past the end gives an empty range.
Span SpanOf(float start, float seconds, size_t size) {
    const size_t b = std::min(size, static_cast<size_t>(std::max(0.f, start) * kSampleRate));
    const size_t e = std::min(size, b + static_cast<size_t>(std::max(0.f, seconds) * kSampleRate));
    return {b, e};
}
}  // namespace

// The multiply wraps at 32 bits by design. The cast to unsigned keeps the hash the same whether
// char is signed or not. Renaming a clip changes its noise.
uint32_t Noise::Seed(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

float SinCycles(float phase) {
    // The cast rounds towards zero, so negatives need one more step down: -0.25 gives whole = -1
    // and a phase of 0.75.
    int whole = static_cast<int>(phase);
    if (phase < static_cast<float>(whole)) --whole;  // floor, without the library call
    return SineUnit(phase - static_cast<float>(whole));
}

float Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Works out loudness and pitch per sample first, then lets each oscillator read those curves and
// add its output to the buffer.
void Track::Add(const Note& n) {
    const Span span = SpanOf(n.start, n.length + n.release, samples_.size());
    if (span.end <= span.begin) return;
    const size_t count = span.end - span.begin;
    Envelope env(n.attack, n.decay, n.length, n.release, false);

    // The frequency curve (glide and vibrato) is shared by every partial: work it out once, as
    // phase steps in 32-bit fractions of a cycle.
    const bool steady = n.glideTo <= 0 && n.vibratoDepth <= 0;
    // A steady 440 Hz note needs a single step of about 42.85 million, which is 440 / 44100 of
    // 2^32. The 64-bit type leaves room for the later multiply by a 16.16 ratio.
    std::vector<uint64_t> step1(steady ? 1 : count);
    std::vector<float> amp(count);
    const float glideEnd = n.glideTo > 0 ? n.glideTo : n.freq;
    // The highest pitch the note can reach, so a partial that would alias at any point of a glide
    // or vibrato is left out for the whole note.
    const float highest = std::max(n.freq, glideEnd) * (1.f + n.vibratoDepth);
    const size_t glideSamples = static_cast<size_t>(std::max(1.f, n.length * kSampleRate));
    // Per-sample factor of the glide: 190 to 130 Hz over 0.05 s is (130/190)^(1/2205), about
    // 0.99983. With no glide it is 1.
    const float glideStep = std::pow(glideEnd / n.freq, 1.f / static_cast<float>(glideSamples));
    const size_t vibratoFrom = static_cast<size_t>(n.vibratoDelay * kSampleRate);
    const float vibratoFadeIn = 1.f / (0.15f * kSampleRate);
    const float vibratoStep = n.vibratoHz / kSampleRate;
    constexpr float kCycle = 4294967296.f;
    float f = n.freq / kSampleRate, vibratoPhase = 0;
    for (size_t i = 0; i < count; ++i) {
        amp[i] = n.gain * env.Next();
        if (steady) continue;
        float v = f;
        if (n.vibratoDepth > 0 && i > vibratoFrom) {
            const float fadeIn = std::min(1.f, static_cast<float>(i - vibratoFrom) * vibratoFadeIn);
            // Vibrato bends the copy v, not f, so it never builds up in the glide.
            v *= 1.f + n.vibratoDepth * fadeIn * SineUnit(vibratoPhase);
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.f) vibratoPhase -= 1.f;
        }
        // Past length the pitch holds at the glide's end while the release fades.
        if (i < glideSamples) f *= glideStep;
        step1[i] = static_cast<uint64_t>(v * kCycle);
    }
    if (steady) step1[0] = static_cast<uint64_t>(f * kCycle);

    // The phase wraps by itself, and its top bits index the table.
    constexpr int kFracBits = 32 - kTableBits;
    constexpr float kFracScale = 1.f / static_cast<float>(1u << kFracBits);
    float* out = samples_.data() + span.begin;

    auto oscillate = [&](const float* table, float ratioValue, float level, float decay) {
        const float fall = decay > 0 ? std::exp(-1.f / (decay * kSampleRate)) : 1.f;
        // A ratio of 2.005 becomes 131400; the shift by 16 after the multiply takes the scale out
        // again.
        const auto ratio = static_cast<uint64_t>(std::lrint(ratioValue * 65536.f));  // 16.16 fixed point
        uint32_t phase = 0;
        float own = level;
        auto run = [&](auto stepAt) {
            // Loudness is tested once per block of 64, which keeps the test out of the inner loop.
            // A partial without its own decay stays at its level and runs to the end.
            for (size_t block = 0; block < count && own >= 1e-5f; block += 64) {  // -100 dB: done
                const size_t end = std::min(count, block + 64);
                for (size_t i = block; i < end; ++i) {
                    const uint32_t at = phase >> kFracBits;
                    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
                    out[i] += amp[i] * own * (table[at] + (table[at + 1] - table[at]) * frac);
                    phase += stepAt(i);
                    own *= fall;
                }
            }
        };
        if (steady) {
            const auto step = static_cast<uint32_t>(step1[0] * ratio >> 16);
            run([step](size_t) { return step; });
        } else {
            run([&](size_t i) { return static_cast<uint32_t>(step1[i] * ratio >> 16); });
        }
    };

    // Whole harmonics that only follow the note share one cycle of waveform, so a rich tone
    // costs one oscillator instead of one per partial.
    std::vector<const Partial*> harmonics;
    for (const Partial& p : n.partials) {
        if (highest * p.ratio >= kHighestPartial) continue;
        if (p.decay <= 0 && p.ratio == std::round(p.ratio))
            harmonics.push_back(&p);
        else
            oscillate(SineTable().data(), p.ratio, p.amp, p.decay);
    }
    // A lone harmonic reads the sine table directly, as filling a waveform would cost 4096 steps
    // for nothing.
    if (harmonics.size() == 1) {
        oscillate(SineTable().data(), harmonics[0]->ratio, harmonics[0]->amp, 0);
    } else if (!harmonics.empty()) {
        std::array<float, kTableSize + 1> wave{};
        for (const Partial* p : harmonics) {
            // Harmonic h steps h times as fast through the sine, and the mask wraps it: h = 3 at k
            // = 2000 reads 6000 & 4095 = 1904.
            const auto h = static_cast<uint32_t>(p->ratio);
            for (uint32_t k = 0; k < kTableSize; ++k)
                wave[k] += p->amp * SineTable()[(k * h) & (kTableSize - 1)];
        }
        // The extra entry must repeat the first, or interpolation would click at the end of each
        // cycle.
        wave[kTableSize] = wave[0];
        oscillate(wave.data(), 1.f, 1.f, 0);
    }
}

void Track::Add(const Burst& b) {
    const Span span = SpanOf(b.start, b.length + b.release, samples_.size());
    if (span.end <= span.begin) return;
    Envelope env(b.attack, b.decay, b.length, b.release, b.swell);
    // With no target both ends are equal, the power below is 1 and the frequency stays put.
    // Otherwise the sweep is geometric: 800 to 2600 Hz passes about 1442 Hz halfway.
    const float to = b.freqTo > 0 ? b.freqTo : b.freq;
    Svf svf;
    float* out = samples_.data() + span.begin;
    const size_t count = span.end - span.begin;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Retuning every 16 samples is smooth to the ear and spares the tangent.
        if ((i & 15) == 0) svf.Set(b.freq * std::pow(to / b.freq, std::min(1.f, t / b.length)), b.q);
        out[i] += b.gain * env.Next() * svf.Process(noise_.Next(), b.filter);
    }
}

// The note is a copy, so the caller's start and freq stay as they were.
void Track::Arpeggio(Note note, std::initializer_list<float> freqs, float step) {
    for (float f : freqs) {
        note.freq = f;
        Add(note);
        note.start += step;
    }
}

// The steps depend on their order: the DC blocker and fades change levels, so the peak is measured
// after both.
void Track::Finish(float peak, float fadeIn, float fadeOut) {
    auto& s = samples_;
    if (s.empty()) return;
    // One-pole DC blocker at about 20 Hz.
    const float r = 1.f - 2.f * kPi * 20.f / kSampleRate;
    float x1 = 0, y1 = 0;
    for (float& v : s) {
        const float y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
    // The + 1 keeps the fade at one sample or more, so the division holds and the clip's first and
    // last samples become exactly zero.
    const size_t in = std::min(s.size(), static_cast<size_t>(fadeIn * kSampleRate) + 1);
    const size_t out = std::min(s.size(), static_cast<size_t>(fadeOut * kSampleRate) + 1);
    for (size_t i = 0; i < in; ++i) s[i] *= 0.5f * (1.f - std::cos(kPi * static_cast<float>(i) / in));
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5f * (1.f - std::cos(kPi * static_cast<float>(i) / out));
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // A silent clip stays silent rather than dividing by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& v : s) v *= scale;
}

// Samples beyond full scale are clipped. Scaling by 32767 keeps both signs even, so -1 becomes
// -32767.
std::vector<int16_t> Track::ToPcm16() const {
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lrint(std::clamp(samples_[i], -1.f, 1.f) * 32767.f));
    return pcm;
}

}  // namespace vantile::sound
