#include "media/sound/SoundRecipes.h"

#include <algorithm>
#include <cmath>

#include "media/sound/Synth.h"

namespace vantile::sound {
namespace {

// Peak levels by kind, set so sustained tones (which sound louder at the same peak) sit level with
// the short snaps, and everything sits under the celebrations.
constexpr float kCardPeak = 0.5f;
constexpr float kChimePeak = 0.6f;
constexpr float kRunPeak = 0.5f;    // foundation arrivals come many times a game
constexpr float kTonePeak = 0.36f;  // the sustained error buzz and the lost phrase
constexpr float kEventPeak = 0.8f;

// A snap of a card edge: bright band of noise with a very fast decay.
Burst Snap(float start, float freq, float gain = 1.f) {
    Burst b;
    b.start = start;
    b.length = 0.04f;
    b.gain = gain;
    b.attack = 0.0006f;
    b.decay = 0.007f;
    b.release = 0.01f;
    b.filter = Filter::BandPass;
    b.freq = freq;
    b.q = 1.1f;
    return b;
}

// Glassy bell: near-harmonic partials, the upper ones slightly sharp so they beat and shimmer.
Note Bell(float start, float freq, float ring, float gain = 1.f) {
    Note n;
    n.start = start;
    n.freq = freq;
    n.length = ring * 2.5f;
    n.gain = gain;
    n.attack = 0.002f;
    n.decay = ring;
    n.release = ring;
    n.partials = {
        {1, 1, 0}, {2.005f, 0.35f, ring * 0.5f}, {3.01f, 0.12f, ring * 0.3f}, {4.2f, 0.08f, ring * 0.2f}};
    return n;
}

std::vector<int16_t> Put() {
    Track t(0.12f, "put");
    t.Add(Snap(0, 2400));
    Burst body;
    body.length = 0.05f;
    body.gain = 0.7f;
    body.decay = 0.018f;
    body.release = 0.02f;
    body.filter = Filter::LowPass;
    body.freq = 900;
    body.q = 0.7f;
    t.Add(body);
    Note thump;
    thump.freq = 190;
    thump.glideTo = 130;
    thump.length = 0.05f;
    thump.gain = 0.35f;
    thump.attack = 0.001f;
    thump.decay = 0.018f;
    thump.release = 0.02f;
    t.Add(thump);
    t.Finish(kCardPeak);
    return t.ToPcm16();
}

// A card flung through the air: a band of noise sweeping up as it passes.
std::vector<int16_t> FlingCard() {
    Track t(0.22f, "flingcard1");
    Burst swish;
    swish.length = 0.16f;
    swish.attack = 0.06f;
    swish.decay = 0.05f;
    swish.release = 0.05f;
    swish.freq = 800;
    swish.freqTo = 2600;
    swish.q = 1.6f;
    t.Add(swish);
    Burst air = swish;
    air.filter = Filter::HighPass;
    air.freq = 5000;
    air.freqTo = 0;
    air.q = 0.7f;
    air.gain = 0.1f;
    t.Add(air);
    t.Finish(kCardPeak * 0.9f, 0.002f, 0.02f);
    return t.ToPcm16();
}

// The deck riffled out: a quick run of snaps over a soft slide.
std::vector<int16_t> Deal() {
    Track t(0.42f, "deal");
    Burst slide;
    slide.length = 0.3f;
    slide.attack = 0.05f;
    slide.decay = 0.2f;
    slide.release = 0.1f;
    slide.freq = 700;
    slide.q = 0.8f;
    slide.gain = 0.25f;
    t.Add(slide);
    for (int i = 0; i < 7; ++i) {
        const float at = 0.005f + 0.055f * i + t.Rng().Range(-0.008f, 0.008f);
        t.Add(Snap(std::max(0.f, at), t.Rng().Range(2000, 3200), t.Rng().Range(0.7f, 1.f)));
    }
    t.Finish(kCardPeak);
    return t.ToPcm16();
}

// Two soft low pulses, a pair of slightly detuned reedy tones beating against each other.
std::vector<int16_t> Error() {
    Track t(0.34f, "error");
    Note buzz;
    buzz.length = 0.1f;
    buzz.attack = 0.012f;
    buzz.release = 0.035f;
    buzz.partials.clear();
    for (int h = 1; h <= 8; ++h)
        buzz.partials.push_back({static_cast<float>(h), std::pow(static_cast<float>(h), -1.3f), 0});
    for (float start : {0.f, 0.16f}) {
        buzz.start = start;
        buzz.freq = start == 0 ? 155.f : 146.f;
        buzz.gain = 1;
        t.Add(buzz);
        buzz.freq *= 1.016f;
        buzz.gain = 0.6f;
        t.Add(buzz);
    }
    t.Finish(kTonePeak);
    return t.ToPcm16();
}

// Ta-ta-ta-taaa in C major on a bright brass voice, with bells sparkling over the last chord.
std::vector<int16_t> Win() {
    Track t(1.9f, "win");
    Note brass;
    brass.attack = 0.015f;
    brass.release = 0.05f;
    brass.partials = {{1, 1},     {2, 0.7f},  {3, 0.5f}, {4, 0.35f},
                      {5, 0.25f}, {6, 0.16f}, {7, 0.1f}, {8, 0.06f}};
    brass.length = 0.08f;
    brass.gain = 0.8f;
    brass.start = 0;
    t.Arpeggio(brass, {Midi(67), Midi(72), Midi(76)}, 0.13f);
    brass.start = 0.4f;
    brass.length = 0.85f;
    brass.release = 0.35f;
    brass.decay = 1.2f;
    brass.vibratoHz = 5.5f;
    brass.vibratoDepth = 0.004f;
    brass.vibratoDelay = 0.2f;
    brass.gain = 0.5f;
    for (float m : {72.f, 76.f, 79.f, 84.f}) {
        brass.freq = Midi(m);
        t.Add(brass);
    }
    const float sparkle[] = {96, 100, 103, 108, 103, 100};
    for (int i = 0; i < 6; ++i) t.Add(Bell(0.45f + 0.11f * i, Midi(sparkle[i]), 0.12f, 0.18f));
    t.Finish(kEventPeak, 0.002f, 0.05f);
    return t.ToPcm16();
}

// A firework: the pop of the shell, its low boom, then a shower of crackles thinning out.
std::vector<int16_t> Fireboom() {
    Track t(1.0f, "fireboom");
    Burst pop = Snap(0, 1400, 0.8f);
    pop.decay = 0.012f;
    t.Add(pop);
    Burst boom;
    boom.length = 0.25f;
    boom.attack = 0.003f;
    boom.decay = 0.14f;
    boom.release = 0.15f;
    boom.filter = Filter::LowPass;
    boom.freq = 500;
    boom.freqTo = 110;
    boom.q = 0.9f;
    boom.gain = 1.6f;
    t.Add(boom);
    Note body;
    body.freq = 110;
    body.glideTo = 55;
    body.length = 0.2f;
    body.attack = 0.004f;
    body.decay = 0.12f;
    body.release = 0.1f;
    body.gain = 0.5f;
    t.Add(body);
    Noise& rng = t.Rng();
    for (int i = 0; i < 70; ++i) {
        // Crackles crowd in early and thin out towards the end.
        const float x = rng.Range(0, 1);
        const float at = 0.12f + 0.85f * x * x;
        Burst c;
        c.start = at;
        c.length = rng.Range(0.001f, 0.004f);
        c.attack = 0.0003f;
        c.decay = rng.Range(0.0015f, 0.004f);
        c.release = 0.003f;
        c.filter = Filter::BandPass;
        c.freq = rng.Range(2500, 7000);
        c.q = 1.5f;
        c.gain = rng.Range(0.6f, 1.5f) * (1.f - 0.6f * x);
        t.Add(c);
    }
    t.Finish(kEventPeak, 0.001f, 0.05f);
    return t.ToPcm16();
}

// Coins dropping into the purse: metallic clinks with inharmonic partials, each a little higher.
std::vector<int16_t> AddCoins() {
    Track t(0.55f, "addcoins");
    const float starts[] = {0, 0.085f, 0.15f, 0.23f};
    const float pitch[] = {2200, 2480, 2330, 2790};
    for (int i = 0; i < 4; ++i) {
        Note clink;
        clink.start = starts[i];
        clink.freq = pitch[i];
        clink.length = 0.06f;
        clink.attack = 0.0008f;
        clink.decay = i == 3 ? 0.13f : 0.07f;
        clink.release = i == 3 ? 0.15f : 0.06f;
        clink.gain = i == 3 ? 1.f : 0.75f;
        clink.partials = {{1, 1, 0}, {2.32f, 0.5f, 0.05f}, {3.73f, 0.3f, 0.03f}, {5.1f, 0.15f, 0.02f}};
        t.Add(clink);
        Burst tick;
        tick.start = starts[i];
        tick.length = 0.002f;
        tick.decay = 0.0015f;
        tick.filter = Filter::HighPass;
        tick.freq = 6000;
        tick.q = 0.7f;
        tick.gain = 0.4f;
        t.Add(tick);
    }
    t.Finish(kChimePeak);
    return t.ToPcm16();
}

// The crown falling into its place: a shimmering run of bells down the scale, then it lands.
std::vector<int16_t> CrownDrop() {
    Track t(1.0f, "crown_drop");
    const float run[] = {100, 98, 96, 93, 91, 88, 86, 84};  // E7 down the pentatonic to C6
    for (int i = 0; i < 8; ++i) t.Add(Bell(0.045f * i, Midi(run[i]), 0.12f, 0.45f + 0.03f * i));
    t.Add(Bell(0.4f, Midi(84), 0.3f, 0.9f));
    t.Add(Bell(0.4f, Midi(91), 0.25f, 0.45f));
    Note thud;
    thud.start = 0.4f;
    thud.freq = 220;
    thud.glideTo = 150;
    thud.length = 0.04f;
    thud.attack = 0.001f;
    thud.decay = 0.03f;
    thud.release = 0.03f;
    thud.gain = 0.4f;
    t.Add(thud);
    t.Finish(kChimePeak, 0.001f, 0.06f);
    return t.ToPcm16();
}

// A latch clicking open, then a rising two-note chime.
std::vector<int16_t> Unlock() {
    Track t(0.6f, "unlock");
    Burst click = Snap(0, 3500, 0.7f);
    click.q = 2;
    click.decay = 0.004f;
    t.Add(click);
    click.start = 0.03f;
    click.gain = 1;
    t.Add(click);
    Burst body = Snap(0.03f, 900, 0.5f);
    body.decay = 0.006f;
    t.Add(body);
    t.Add(Bell(0.06f, Midi(88), 0.15f, 0.8f));
    t.Add(Bell(0.14f, Midi(95), 0.2f, 0.9f));
    t.Finish(kChimePeak, 0.001f, 0.04f);
    return t.ToPcm16();
}

// Four soft notes stepping down in a minor key; the last one lingers with a little vibrato.
std::vector<int16_t> Lost() {
    Track t(1.3f, "lost");
    Note n;
    n.attack = 0.025f;
    n.release = 0.08f;
    n.length = 0.17f;
    n.decay = 0.5f;
    n.partials = {{1, 1}, {2, 0.25f, 0.3f}, {3, 0.08f, 0.2f}};
    t.Arpeggio(n, {Midi(67), Midi(65), Midi(63)}, 0.22f);
    n.start = 0.66f;
    n.freq = Midi(62);
    n.length = 0.35f;
    n.release = 0.25f;
    n.decay = 0.8f;
    n.vibratoHz = 5;
    n.vibratoDepth = 0.005f;
    n.vibratoDelay = 0.1f;
    t.Add(n);
    t.Finish(kTonePeak, 0.002f, 0.05f);
    return t.ToPcm16();
}

// The simulated ad network's video: a bright rising arpeggio, plainly not one of the game's own.
std::vector<int16_t> AdJingle() {
    Track t(0.9f, "ad_jingle");
    Note n;
    n.attack = 0.01f;
    n.release = 0.06f;
    n.length = 0.14f;
    n.decay = 0.3f;
    n.partials = {{1, 1}, {2, 0.35f, 0.2f}, {3, 0.15f, 0.1f}};
    t.Arpeggio(n, {Midi(72), Midi(76), Midi(79)}, 0.15f);
    n.start = 0.45f;
    n.freq = Midi(84);
    n.length = 0.3f;
    n.release = 0.12f;
    t.Add(n);
    t.Finish(kTonePeak, 0.002f, 0.05f);
    return t.ToPcm16();
}

// A whoosh played backwards, ending in the tick of the card back in its place.
std::vector<int16_t> Undo() {
    Track t(0.24f, "undo");
    Burst whoosh;
    whoosh.length = 0.19f;
    whoosh.attack = 0.17f;
    whoosh.swell = true;
    whoosh.decay = 0.012f;
    whoosh.release = 0.03f;
    whoosh.freq = 3000;
    whoosh.freqTo = 700;
    whoosh.q = 1.2f;
    t.Add(whoosh);
    t.Add(Snap(0.18f, 2000, 0.4f));
    t.Finish(kCardPeak, 0.002f, 0.02f);
    return t.ToPcm16();
}

std::vector<int16_t> ButtonClick() {
    Track t(0.06f, "button_click");
    Note blip;
    blip.freq = 1500;
    blip.glideTo = 1100;
    blip.length = 0.03f;
    blip.attack = 0.0005f;
    blip.decay = 0.012f;
    blip.release = 0.02f;
    blip.partials = {{1, 1}, {2, 0.2f}};
    t.Add(blip);
    Burst tick = Snap(0, 5000, 0.3f);
    tick.filter = Filter::HighPass;
    tick.decay = 0.002f;
    t.Add(tick);
    t.Finish(kCardPeak);
    return t.ToPcm16();
}

// A plucked chime on a clean harmonic series, so the climb of a run reads clearly.
std::vector<int16_t> Score(int n) {
    Track t(0.38f, "score" + std::to_string(n));
    Note pluck;
    pluck.freq = ScoreFrequency(n);
    pluck.length = 0.28f;
    pluck.attack = 0.002f;
    pluck.decay = 0.14f;
    pluck.release = 0.08f;
    pluck.partials = {{1, 1}, {2, 0.3f, 0.12f}, {3, 0.12f, 0.06f}, {4, 0.05f, 0.04f}};
    t.Add(pluck);
    t.Add(Snap(0, 3000, 0.12f));
    t.Finish(kRunPeak);
    return t.ToPcm16();
}

std::vector<Recipe> MakeRecipes() {
    std::vector<Recipe> r = {
        {"put", Put},   {"flingcard1", FlingCard},     {"error", Error}, {"undo", Undo},
        {"deal", Deal}, {"button_click", ButtonClick},
    };
    for (int i = 1; i <= 10; ++i) r.push_back({"score" + std::to_string(i), [i] { return Score(i); }});
    const Recipe events[] = {{"addcoins", AddCoins}, {"unlock", Unlock},     {"crown_drop", CrownDrop},
                             {"lost", Lost},         {"fireboom", Fireboom}, {"win", Win},
                             {"ad_jingle", AdJingle}};
    r.insert(r.end(), std::begin(events), std::end(events));
    return r;
}

}  // namespace

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}

std::vector<int16_t> Synthesize(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (r.name == name) return r.make();
    return {};
}

float ScoreFrequency(int n) {
    // C D E G A, two octaves: every arrival a whole tone or a minor third above the last.
    static const int kSteps[10] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    return Midi(72.f + static_cast<float>(kSteps[std::clamp(n, 1, 10) - 1]));
}

}  // namespace vantile::sound
