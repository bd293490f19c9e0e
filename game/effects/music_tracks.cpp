// The four looping music tracks, composed note by note in code. Each is over a minute long, has a
// melody, a bass line and hand percussion, and is written in a scale that sounds of the desert.
// Every voice is written into a looping buffer, so tails that run past the end ring on at the
// start and the track repeats without a seam.
#include "game/effects/game_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_kit.h"

namespace quorrin {

using engine::ClipLibrary;
using engine::ClipOptions;

namespace {

using namespace engine::synth;

constexpr int kRest = -99;

// A mode: a root note and the steps of one octave above it. Degrees run on past the octave and
// below the root.
struct Mode {
    int root;
    std::vector<int> steps;
    float Note(int degree) const {
        int n = static_cast<int>(steps.size());
        int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
        return static_cast<float>(root + 12 * octave + steps[static_cast<std::size_t>(degree - octave * n)]);
    }
};

const std::vector<int> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};
const std::vector<int> kMajorPentatonic{0, 2, 4, 7, 9};
const std::vector<int> kAeolian{0, 2, 3, 5, 7, 8, 10};

struct Step {
    int degree;
    float beats;
};
using Phrase = std::vector<Step>;

// The track being written: its loop buffer, tempo and the seed of its strings.
class Score {
public:
    Score(float bpm, int bars, int beatsPerBar = 4)
        : beat(60.f / bpm), beatsPerBar(beatsPerBar), bars(bars), loop(Length(bpm, bars, beatsPerBar)) {}

    static float Length(float bpm, int bars, int beatsPerBar = 4) { return 60.f / bpm * static_cast<float>(bars * beatsPerBar); }

    float At(float beats) const { return beats * beat; }
    float Bar(int bar) const { return At(static_cast<float>(bar * beatsPerBar)); }

    // Plays `phrase` from `startBeat` with `play(start seconds, length seconds, note)`; returns the
    // beat after its last note.
    template <class Instrument>
    float Melody(float startBeat, const Phrase& phrase, const Mode& mode, int transpose, Instrument play) {
        float b = startBeat;
        for (const Step& s : phrase) {
            if (s.degree != kRest) play(At(b), At(s.beats), mode.Note(s.degree) + static_cast<float>(transpose));
            b += s.beats;
        }
        return b;
    }

    void String(float start, float note, float gain, float brightness, float decay) {
        float length = std::min(decay * 4.f, 6.f);
        loop.Mix(start, PluckedString(Hz(note), length, brightness, decay, seed_++), gain);
    }

    // A pattern of one bar in sixteenths: each letter is a stroke, '.' a rest.
    template <class Kit>
    void Rhythm(int bar, const char* pattern, Kit& kit, float gain) {
        int slots = beatsPerBar * 4;
        for (int i = 0; i < slots && pattern[i]; ++i)
            if (pattern[i] != '.') kit.Stroke(loop, Bar(bar) + At(static_cast<float>(i) * 0.25f), pattern[i], gain);
    }

    // Brings the mix to a steady loudness, then rounds off only the rare peaks so they do not
    // set the level; `loudness` is the RMS aimed at before that soft clip.
    std::vector<float> Finish(float loudness) {
        std::vector<float> out = loop.Take();
        double sum = 0;
        for (float s : out) sum += static_cast<double>(s) * s;
        float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(out.size(), 1))));
        float gain = rms > 0 ? loudness / rms : 0.f;
        for (float& s : out) s = std::tanh(s * gain);
        return out;
    }

    const float beat;
    const int beatsPerBar;
    const int bars;
    Loop loop;

private:
    std::uint32_t seed_ = 1000;
};

// ---- instruments ----

float Drone(float t, float f, float length) {
    float v = std::sin(kTwoPi * f * t) + 0.6f * std::sin(kTwoPi * f * 1.004f * t) + 0.3f * std::sin(kTwoPi * f * 2.f * t) +
              0.12f * std::sin(kTwoPi * f * 3.f * t);
    return v * Hold(t, length, 1.2f, 1.2f) * 0.3f;
}

float WarmPad(float t, float f, float length) {
    float v = std::sin(kTwoPi * f * t) + std::sin(kTwoPi * f * 1.003f * t) + 0.25f * std::sin(kTwoPi * 2 * f * t);
    return v * Hold(t, length, 0.4f, 0.6f) * 0.25f;
}

float BassNote(float t, float f) {
    return (std::sin(kTwoPi * f * t) + 0.35f * std::sin(kTwoPi * 2 * f * t) * std::exp(-t * 8)) * Pluck(t, 0.008f, 0.3f);
}

// A breathy reed flute with a slow vibrato that grows into the note.
struct Ney {
    Noise noise{4242};
    LowPass breath{2200};
    float phase = 0;
    float operator()(float t, float f, float length) {
        float vibrato = 1 + 0.007f * std::sin(kTwoPi * 5.2f * t) * std::min(1.f, t / 0.4f);
        phase += f * vibrato / kRate;
        float tone = std::sin(kTwoPi * phase) + 0.25f * std::sin(2 * kTwoPi * phase) + 0.08f * std::sin(3 * kTwoPi * phase);
        float air = breath(noise.Next()) * 0.35f;
        return (tone + air) * Hold(t, length, 0.09f, 0.18f);
    }
};

// A bright reedy lead for the fights, with a little bend into each note.
struct Zurna {
    float phase = 0;
    LowPass tone{2600};
    float operator()(float t, float f, float length) {
        float bend = 1 - 0.02f * std::exp(-t * 30);
        phase += f * bend * (1 + 0.004f * std::sin(kTwoPi * 6 * t)) / kRate;
        return tone(SoftSaw(phase, 7)) * Hold(t, length, 0.015f, 0.05f);
    }
};

// Goblet drum, frame drum, finger cymbals and a shaker: D doum, T tek, k ka, F frame drum,
// Z zill, s shaker, t tom.
struct HandDrums {
    Noise noise{99};
    void Stroke(Loop& loop, float at, char kind, float gain) {
        switch (kind) {
            case 'D':
                loop.Note(at, 0.45f, [&](float t) {
                    return std::sin(kTwoPi * (70 + 50 * std::exp(-t * 25)) * t) * Pluck(t, 0.002f, 0.18f) * gain;
                });
                break;
            case 'T': Tek(loop, at, 1.f * gain); break;
            case 'k': Tek(loop, at, 0.45f * gain); break;
            case 'F':
                loop.Note(at, 0.6f, [&](float t) {
                    float body = std::sin(kTwoPi * (95 + 25 * std::exp(-t * 15)) * t) * Pluck(t, 0.003f, 0.25f);
                    return (body + noise.Next() * Pluck(t, 0.001f, 0.015f) * 0.3f) * gain * 0.8f;
                });
                break;
            case 'Z':
                loop.Note(at, 1.2f, [&](float t) {
                    float v = std::sin(kTwoPi * 2960 * t) + 0.7f * std::sin(kTwoPi * 4170 * t) + 0.4f * std::sin(kTwoPi * 5390 * t);
                    return v * Pluck(t, 0.001f, 0.35f) * 0.12f * gain;
                });
                break;
            case 's': {
                HighPass hp(3500);
                loop.Note(at, 0.08f, [&](float t) { return hp(noise.Next()) * Pluck(t, 0.006f, 0.022f) * 0.3f * gain; });
                break;
            }
            case 't':
                loop.Note(at, 0.5f, [&](float t) {
                    return std::sin(kTwoPi * 140 * (1 + 0.5f * std::exp(-t * 18)) * t) * Pluck(t, 0.002f, 0.16f) * gain * 0.8f;
                });
                break;
            default: break;
        }
    }
    void Tek(Loop& loop, float at, float gain) {
        HighPass hp(1800);
        loop.Note(at, 0.12f, [&](float t) {
            float ping = std::sin(kTwoPi * 820 * t) * 0.5f;
            return (hp(noise.Next()) * 0.8f + ping) * Pluck(t, 0.0008f, 0.03f) * gain * 0.55f;
        });
    }
};

// ---- the tracks ----

// Out in the dunes: a steady walking maqsum under an oud, a reed flute in the middle part.
constexpr float kDunesBpm = 100;
constexpr int kDunesBars = 28;
std::vector<float> MusicDunes() {
    Score score(kDunesBpm, kDunesBars);
    const Mode mode{62, kPhrygianDominant};  // D
    HandDrums drums;
    Ney ney;

    const int roots[] = {38, 39, 38, 36};  // D, Eb, D, C: one per bar, round and round
    for (int bar = 0; bar < kDunesBars; bar += 4) {
        for (float n : {38.f, 45.f}) score.loop.Note(score.Bar(bar), score.Bar(4) + 1.2f, [&, n](float t) { return Drone(t, Hz(n), score.Bar(4) + 1.2f) * 0.7f; });
    }
    for (int bar = 0; bar < kDunesBars; ++bar) {
        float root = static_cast<float>(roots[bar % 4]);
        for (float b : {0.f, 1.5f, 2.f, 3.f}) {
            float note = b == 2.f ? root + 7 : root;
            score.loop.Note(score.Bar(bar) + score.At(b), 1.2f, [&, note](float t) { return BassNote(t, Hz(note)) * 0.55f; });
        }
        const char* pattern = bar < 2 ? "D.......D......." : (bar % 4 == 3 ? "D.T.kTk.D.k.TkTk" : "D.T...T.D...T...");
        score.Rhythm(bar, pattern, drums, 0.6f);
        if (bar >= 12 && bar < 20) score.Rhythm(bar, "s.s.s.s.s.s.s.s.", drums, 0.7f);
        if (bar % 4 == 0) score.Rhythm(bar, "Z...............", drums, 1.f);
    }

    const Phrase a1{{4, .5f}, {5, .5f}, {4, .5f}, {2, .5f}, {3, 1}, {2, .5f}, {1, .5f}, {0, 2}, {kRest, 1}, {0, .5f}, {1, .5f}};
    const Phrase a2{{2, .5f}, {3, .5f}, {4, 1}, {5, .5f}, {4, .5f}, {6, 1}, {5, .5f}, {4, .5f}, {3, .5f}, {2, .5f}, {1, 1}, {kRest, 1}};
    const Phrase a3{{7, 1}, {6, .5f}, {5, .5f}, {4, 1}, {2, .5f}, {3, .5f}, {2, .5f}, {1, .5f}, {0, 3}};
    const Phrase intro{{0, 1}, {4, 1}, {7, 1}, {4, 1}, {1, 1}, {4, 1}, {5, 1}, {4, 1}};
    const Phrase b1{{4, 2}, {5, 1}, {4, 1}, {2, 2}, {1, 1}, {2, 1}};
    const Phrase b2{{3, 1.5f}, {4, .5f}, {5, 2}, {6, 1}, {5, 1}, {4, 2}};
    const Phrase b3{{7, 2}, {6, 1}, {5, 1}, {4, 1.5f}, {2, .5f}, {1, 1}, {0, 1}};
    const Phrase b4{{1, 2}, {2, 1}, {1, 1}, {0, 4}};
    auto oud = [&](float start, float length, float note) { score.String(start, note - 12, 0.55f, 0.55f, 0.9f); };
    auto flute = [&](float start, float length, float note) {
        score.loop.Note(start, length + 0.05f, [&, length, note](float t) { return ney(t, Hz(note), length + 0.05f) * 0.28f; });
    };
    float b = 0;
    for (const Phrase* p : {&intro, &intro}) b = score.Melody(b, *p, mode, 0, oud);
    for (const Phrase* p : {&a1, &a2, &a1, &a3}) b = score.Melody(b, *p, mode, 0, oud);
    float flutes = b;
    for (const Phrase* p : {&b1, &b2, &b3, &b4}) b = score.Melody(b, *p, mode, 0, flute);
    for (const Phrase* p : {&intro, &intro, &intro, &intro}) flutes = score.Melody(flutes, *p, mode, 0, [&](float s, float l, float n) { score.String(s, n - 24, 0.35f, 0.4f, 0.7f); });
    for (const Phrase* p : {&a1, &a2, &a1, &a3}) b = score.Melody(b, *p, mode, 0, oud);
    return score.Finish(0.2f);
}

// The village: an easy, sunny pentatonic tune on a bright plucked zither over warm chords.
constexpr float kOasisBpm = 92;
constexpr int kOasisBars = 24;
std::vector<float> MusicOasis() {
    Score score(kOasisBpm, kOasisBars);
    const Mode mode{67, kMajorPentatonic};  // G
    HandDrums drums;

    struct Chord { float bass; float notes[3]; };
    const Chord chords[] = {{43, {55, 59, 62}}, {40, {52, 55, 59}}, {36, {48, 52, 55}}, {38, {50, 54, 57}}};  // G Em C D
    for (int bar = 0; bar < kOasisBars; bar += 2) {
        const Chord& c = chords[(bar / 2) % 4];
        float length = score.Bar(2) + 0.5f;
        for (float n : c.notes) score.loop.Note(score.Bar(bar), length, [&, n, length](float t) { return WarmPad(t, Hz(n), length) * 0.5f; });
        for (int half = 0; half < 2; ++half)
            for (float b : {0.f, 2.f, 2.5f}) {
                float note = b == 2.5f ? c.bass + 7 : c.bass;
                score.loop.Note(score.Bar(bar + half) + score.At(b), 1.f, [&, note](float t) { return BassNote(t, Hz(note)) * 0.5f; });
            }
        // Off-beat strums of the chord keep the tune skipping along.
        for (int half = 0; half < 2; ++half)
            for (float b : {1.f, 3.f})
                for (float n : c.notes) score.String(score.Bar(bar + half) + score.At(b), n, 0.12f, 0.8f, 0.4f);
    }
    for (int bar = 0; bar < kOasisBars; ++bar) {
        score.Rhythm(bar, bar % 8 == 7 ? "F...F.F.F.k.FkFk" : "F.....k.F...k...", drums, 0.55f);
        score.Rhythm(bar, "s.s.s.s.s.s.s.s.", drums, 0.5f);
    }

    const Phrase p1{{2, .5f}, {3, .5f}, {4, 1}, {3, .5f}, {2, .5f}, {1, 1}, {0, .5f}, {1, .5f}, {2, 2}, {kRest, 1}};
    const Phrase p2{{4, .5f}, {5, .5f}, {4, .5f}, {3, .5f}, {2, 1}, {3, 1}, {4, .5f}, {3, .5f}, {2, .5f}, {1, .5f}, {2, 1}, {kRest, 1}};
    const Phrase p3{{5, 1}, {4, .5f}, {3, .5f}, {2, 1}, {1, 1}, {2, .5f}, {1, .5f}, {0, 1}, {-1, 1}, {0, 1}};
    const Phrase p4{{0, .5f}, {1, .5f}, {2, .5f}, {4, .5f}, {3, 1}, {2, 1}, {1, .5f}, {2, .5f}, {0, 3}};
    const Phrase p5{{5, 1.5f}, {6, .5f}, {7, 1}, {6, 1}, {5, 1}, {4, .5f}, {3, .5f}, {4, 2}};
    const Phrase p6{{3, 1}, {2, 1}, {3, .5f}, {4, .5f}, {2, 1}, {1, 1}, {0, 1}, {kRest, 2}};
    auto zither = [&](float start, float length, float note) { score.String(start, note, 0.5f, 0.85f, 0.6f); };
    auto echo = [&](float start, float length, float note) { score.String(start + score.At(0.5f), note + 12, 0.14f, 0.9f, 0.4f); };
    float b = 0;
    for (const Phrase* p : {&p1, &p2, &p3, &p4, &p1, &p2, &p3, &p4, &p5, &p6, &p5, &p4}) {
        score.Melody(b, *p, mode, 0, echo);
        b = score.Melody(b, *p, mode, 0, zither);
    }
    return score.Finish(0.19f);
}

// A fight: fast, driving and dark, a reed lead over a pounding ostinato.
constexpr float kBattleBpm = 140;
constexpr int kBattleBars = 36;
std::vector<float> MusicBattle() {
    Score score(kBattleBpm, kBattleBars);
    const Mode mode{64, kPhrygianDominant};  // E
    HandDrums drums;
    Zurna lead;

    const int ostinato[] = {0, 0, 1, 0, 2, 0, 1, 0};
    const Mode low{40, kPhrygianDominant};
    for (int bar = 0; bar < kBattleBars; ++bar) {
        int shift = (bar % 8 == 4 || bar % 8 == 5) ? 3 : 0;  // two bars up on A, then home
        for (int i = 0; i < 8; ++i) {
            float note = low.Note(ostinato[i] + shift);
            score.loop.Note(score.Bar(bar) + score.At(0.5f * i), 0.4f, [&, note](float t) {
                float f = Hz(note);
                return (std::sin(kTwoPi * f * t) * 0.8f + SoftSaw(f * t, 4) * 0.3f) * Pluck(t, 0.004f, 0.12f) * 0.5f;
            });
        }
        bool bridge = bar >= 28;
        const char* pattern = bridge ? "D..kD.T.D..kT.tt" : (bar % 4 == 3 ? "D.TkT.TkD.TkTkTk" : "D.Tk..TkD.Tk..Tk");
        score.Rhythm(bar, pattern, drums, 0.65f);
        score.Rhythm(bar, "D...D...D...D...", drums, 0.5f);
        if (bar % 8 == 0) score.Rhythm(bar, "Z...............", drums, 1.2f);
        if (bar >= 4) {
            // Brass-like stabs on the bar: the root chord of the mode.
            for (float n : {52.f, 56.f, 59.f})
                score.loop.Note(score.Bar(bar), 0.35f, [&, n](float t) { return SoftSaw(Hz(n) * t, 6) * Pluck(t, 0.01f, 0.1f) * 0.12f; });
        }
    }
    const Phrase c1{{0, .5f}, {1, .5f}, {2, .5f}, {3, .5f}, {4, 1}, {3, .5f}, {2, .5f}, {1, 1}, {2, .5f}, {1, .5f}, {0, 2}};
    const Phrase c2{{4, .5f}, {4, .5f}, {5, .5f}, {4, .5f}, {3, .5f}, {2, .5f}, {3, .5f}, {4, .5f}, {5, 1}, {6, 1}, {7, 2}};
    const Phrase c3{{7, .5f}, {6, .5f}, {5, .5f}, {4, .5f}, {5, .5f}, {4, .5f}, {3, .5f}, {2, .5f}, {1, 1}, {2, 1}, {0, 2}};
    const Phrase c4{{0, .75f}, {0, .25f}, {1, .5f}, {2, .5f}, {1, .5f}, {0, .5f}, {-1, 1}, {0, 4}};
    auto reed = [&](float start, float length, float note) {
        score.loop.Note(start, length * 0.92f, [&, length, note](float t) { return lead(t, Hz(note), length * 0.92f) * 0.26f; });
    };
    float b = 16;  // four bars of drums and bass first
    for (const Phrase* p : {&c1, &c2, &c1, &c4}) b = score.Melody(b, *p, mode, 0, reed);
    for (const Phrase* p : {&c2, &c3, &c2, &c4}) b = score.Melody(b, *p, mode, 12, reed);
    for (const Phrase* p : {&c1, &c2, &c3, &c4}) b = score.Melody(b, *p, mode, 0, reed);
    // The bridge: the low strings answer the toms.
    for (const Phrase* p : {&c3, &c4, &c3, &c4}) b = score.Melody(b, *p, mode, -12, [&](float s, float l, float n) { score.String(s, n, 0.4f, 0.7f, 0.5f); });
    return score.Finish(0.22f);
}

// A sad place: slow, in a minor mode, a lone reed flute over a drone and a heartbeat drum.
constexpr float kLamentBpm = 66;
constexpr int kLamentBars = 18;
std::vector<float> MusicLament() {
    Score score(kLamentBpm, kLamentBars);
    const Mode mode{69, kAeolian};  // A
    HandDrums drums;
    Ney ney;

    for (int bar = 0; bar < kLamentBars; bar += 2)
        for (float n : {45.f, 52.f})
            score.loop.Note(score.Bar(bar), score.Bar(2) + 1.5f, [&, n](float t) { return Drone(t, Hz(n), score.Bar(2) + 1.5f) * 0.6f; });
    struct Chord { float bass; float notes[3]; };
    const Chord chords[] = {{45, {57, 60, 64}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
                            {45, {57, 60, 64}}, {45, {57, 60, 64}}, {38, {50, 53, 57}}, {40, {52, 56, 59}}};  // Am Am F G Am Am Dm E
    for (int bar = 0; bar < kLamentBars; ++bar) {
        const Chord& c = chords[bar % 8];
        score.loop.Note(score.Bar(bar), 2.5f, [&](float t) { return BassNote(t, Hz(c.bass)) * 0.5f; });
        score.loop.Note(score.Bar(bar) + score.At(2.5f), 2.f, [&](float t) { return BassNote(t, Hz(c.bass)) * 0.3f; });
        const float arp[] = {c.notes[0], c.notes[1], c.notes[2], c.notes[1] + 12, c.notes[2], c.notes[1]};
        for (int i = 0; i < 6; ++i) score.String(score.Bar(bar) + score.At(0.5f + 0.5f * i), arp[i], 0.22f, 0.45f, 1.1f);
        score.Rhythm(bar, "F..F............", drums, 0.5f);
    }
    const Phrase s1{{4, 3}, {3, 1}, {2, 2}, {1, 1}, {2, 1}};
    const Phrase s2{{0, 2}, {1, 1}, {2, 1}, {4, 3}, {kRest, 1}};
    const Phrase s3{{5, 2}, {4, 1}, {3, 1}, {2, 3}, {1, 1}};
    const Phrase s4{{2, 2}, {1, 1}, {0, 1}, {-1, 1}, {0, 3}};
    auto flute = [&](float start, float length, float note) {
        score.loop.Note(start, length + 0.1f, [&, length, note](float t) { return ney(t, Hz(note), length + 0.1f) * 0.35f; });
    };
    float b = 8;  // two bars of drone and strings first
    for (const Phrase* p : {&s1, &s2, &s3, &s4}) b = score.Melody(b, *p, mode, 0, flute);
    for (const Phrase* p : {&s3, &s2, &s1, &s4}) b = score.Melody(b, *p, mode, 0, flute);
    return score.Finish(0.16f);
}

// Bump when a composition changes, so cached renderings of the old one are made again.
constexpr std::uint32_t kMusicRevision = 1;

ClipOptions Track(float bpm, int bars) {
    ClipOptions options;
    options.loopable = true;
    options.seconds = static_cast<double>(Samples(Score::Length(bpm, bars))) / kRate;
    options.revision = kMusicRevision;
    options.cached = true;
    options.background = true;
    return options;
}

}  // namespace

void RegisterMusicTracks(ClipLibrary& library) {
    library.Register("music_dunes", MusicDunes, Track(kDunesBpm, kDunesBars));
    library.Register("music_oasis", MusicOasis, Track(kOasisBpm, kOasisBars));
    library.Register("music_battle", MusicBattle, Track(kBattleBpm, kBattleBars));
    library.Register("music_lament", MusicLament, Track(kLamentBpm, kLamentBars));
}

}  // namespace quorrin
