// The game's sounds are made here from oscillators, noise and envelopes, so no recorded audio
// ships with the project. Levels are normalised by the clip library.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.2831853f;

// Deterministic noise: the same clip every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 12345) : state_(seed) {}
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The top 24 bits are
        // then scaled to -1 up to just under 1: a state of 0x80000000 gives 8388608 / 8388608 - 1
        // = 0.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }

private:
    std::uint32_t state_;
};

// One-pole filter: each call moves y a fraction a of the way to the input. A 350 Hz cutoff gives a
// of about 0.049, so fast changes barely get through. y carries over between calls, so feed one
// signal per filter, in sample order.
struct LowPass {
    float a, y = 0;
    explicit LowPass(float cutoffHz) : a(1.f - std::exp(-kTwoPi * cutoffHz / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

int Samples(float seconds) { return static_cast<int>(seconds * kRate); }
// MIDI note to frequency: 69 is 440 Hz, and 12 steps down, 57, is 220 Hz.
float Hz(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

// Attack then exponential decay; `decay` is the time to fall to about 37 %.
float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    // Rising from 0 avoids a click at the start. An attack of 0 skips this branch, so nothing is
    // divided by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Soft in and out: for pads and swells.
float Swell(float t, float length) {
    if (t < 0 || t > length) return 0;
    float x = t / length;
    // Half a sine wave: 0 at both ends, 1 in the middle and about 0.71 a quarter of the way in.
    return std::sin(3.14159265f * x);
}

// A buffer that folds anything past its end back to the start, so loops have no seam.
class Loop {
public:
    explicit Loop(float seconds) : samples_(static_cast<std::size_t>(Samples(seconds)), 0.f) {}
    void Add(int index, float value) {
        // In a 3 s loop of 132300 samples, index 132400 lands on 100. Values are summed, so notes
        // may overlap. The index must not be negative and the loop must hold at least one sample,
        // or the modulo fails.
        samples_[static_cast<std::size_t>(index) % samples_.size()] += value;
    }
    // Calls the voice once per sample, in order, with t counted from the note's own start. The
    // note is cut off after its length without a fade, so the voice should have died down by then:
    // a 1.5 s Bass is at about 2 %.
    template <class Voice>
    void Note(float start, float length, Voice voice) {
        int first = Samples(start), count = Samples(length);
        for (int i = 0; i < count; ++i) Add(first + i, voice(static_cast<float>(i) / kRate));
    }
    // Moves the buffer out and leaves the loop empty, so this has to be the last call on it.
    std::vector<float> Take() { return std::move(samples_); }

private:
    std::vector<float> samples_;
};

// The voice is called once per sample in rising time order, which lets voices hold noise and
// filter state between calls.
template <class Voice>
std::vector<float> OneShot(float seconds, Voice voice) {
    std::vector<float> out(static_cast<std::size_t>(Samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / kRate);
    // A few milliseconds of fade at the end: no click when the clip stops.
    const std::size_t fade = std::min<std::size_t>(out.size(), 200);
    // Counts back from the end: the last sample is multiplied by 0, the one 100 places earlier by
    // 0.5. A clip under 200 samples is faded over its whole length.
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

// ---- instruments ----

float Bell(float t, float f) {
    // The upper partials sit at 2.76 and 5.4 times f, off the harmonic series, which gives the
    // metallic ring. They also fade faster: after 0.25 s their own decay leaves about 22 % and 5
    // %, on top of the shared envelope.
    return (std::sin(kTwoPi * f * t) + 0.35f * std::sin(kTwoPi * f * 2.76f * t) * std::exp(-t * 6) +
            0.2f * std::sin(kTwoPi * f * 5.4f * t) * std::exp(-t * 12)) *
           Pluck(t, 0.004f, 0.6f);
}

// The octave dies away sooner than the base tone, so the note starts bright and ends as a nearly
// plain sine.
float SoftPluck(float t, float f) {
    return (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t) * std::exp(-t * 5)) * Pluck(t, 0.006f, 0.35f);
}

float Pad(float t, float f, float length) {
    // Two slightly detuned voices with a touch of the octave: warm and slow-moving.
    float v = std::sin(kTwoPi * f * t) + std::sin(kTwoPi * f * 1.003f * t) + 0.25f * std::sin(kTwoPi * 2 * f * t);
    // The three sines can add up to 2.25, which 0.33 brings down to about 0.74. Pass the same
    // length here as to Loop::Note, so the swell reaches 0 just as the note is cut.
    return v * Swell(t, length) * 0.33f;
}

float Bass(float t, float f) { return std::sin(kTwoPi * f * t) * Pluck(t, 0.01f, 0.4f); }

float Kick(float t) {
    // f starts at 135 and settles towards 45 as the exponential fades, which makes the thump.
    float f = 45 + 90 * std::exp(-t * 30);
    return std::sin(kTwoPi * f * t) * Pluck(t, 0.002f, 0.18f);
}

// Tom and Shaker draw from one noise state, so the order in which notes are added decides the
// exact samples. Adding or moving a drum note changes the noise in those that follow.
struct Drum {
    Noise noise{7};
    float Tom(float t, float f) { return (std::sin(kTwoPi * f * (1 + 0.4f * std::exp(-t * 20)) * t) + 0.2f * noise.Next()) * Pluck(t, 0.002f, 0.2f); }
    float Shaker(float t) { return noise.Next() * Pluck(t, 0.004f, 0.03f) * 0.35f; }
};

// ---- one-shots ----

std::vector<float> Click() {
    Noise n(3);
    return OneShot(0.06f, [&](float t) { return (std::sin(kTwoPi * 1800 * t) * 0.6f + n.Next() * 0.3f) * Pluck(t, 0.0008f, 0.012f); });
}

std::vector<float> Pop() {
    return OneShot(0.14f, [](float t) {
        // f climbs from 300 towards 1000: at 0.025 s it is 300 + 700 * 0.63, about 742.
        float f = 300 + 700 * (1 - std::exp(-t * 40));
        return std::sin(kTwoPi * f * t) * Pluck(t, 0.002f, 0.04f);
    });
}

std::vector<float> Chime() {
    const int notes[] = {76, 79, 84};
    return OneShot(1.6f, [&](float t) {
        float v = 0;
        // Notes enter at 0, 0.09 and 0.18 s; the comparison counts as 0 or 1 and mutes a note
        // before its start.
        for (int i = 0; i < 3; ++i) v += Bell(t - i * 0.09f, Hz(notes[i])) * (t >= i * 0.09f);
        return v;
    });
}

std::vector<float> CoinJingle() {
    const int notes[] = {88, 93, 91, 96};
    return OneShot(0.9f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 4; ++i) {
            float s = t - i * 0.06f;
            // Each note is 15 % of full level quieter than the one before: 1, 0.85, 0.7, 0.55.
            if (s >= 0) v += std::sin(kTwoPi * Hz(notes[i]) * s) * Pluck(s, 0.002f, 0.12f) * (1 - 0.15f * i);
        }
        return v;
    });
}

std::vector<float> Thud() {
    Noise n(11);
    LowPass lp(220);
    return OneShot(0.45f, [&](float t) {
        float body = std::sin(kTwoPi * (55 + 40 * std::exp(-t * 25)) * t) * Pluck(t, 0.002f, 0.12f);
        // The low-pass takes away much of the noise's level; the factor 2 brings some of it back.
        return body + lp(n.Next()) * Pluck(t, 0.001f, 0.05f) * 2;
    });
}

std::vector<float> Whoosh() {
    Noise n(5);
    LowPass a(600), b(1400);
    // The swell's 0.6 s has to match the clip's length, or the sound would be cut off or end
    // early.
    return OneShot(0.6f, [&](float t) { return (b(n.Next()) - a(n.Next()) * 0.5f) * Swell(t, 0.6f); });
}

std::vector<float> NoiseBurst() {
    Noise n(9);
    LowPass lp(2500);
    return OneShot(0.3f, [&](float t) { return lp(n.Next()) * Pluck(t, 0.003f, 0.07f); });
}

std::vector<float> FireCrackle() {
    // Soft roar with random pops; loops, so it can sit under a fire for as long as it burns.
    Noise n(21), pops(22);
    LowPass roar(350);
    Loop loop(3.f);
    std::vector<float> bed = OneShot(3.f, [&](float t) { return roar(n.Next()) * 0.6f; });
    for (std::size_t i = 0; i < bed.size(); ++i) loop.Add(static_cast<int>(i), bed[i]);
    for (int i = 0; i < 40; ++i) {
        // Noise in -1..1 is mapped to 0..3 s. A pop at 2.99 s runs to 3.02 s, and Loop puts its
        // last 0.02 s at the start.
        float at = (pops.Next() * 0.5f + 0.5f) * 3.f;
        float pitch = 1500 + 1500 * (pops.Next() * 0.5f + 0.5f);
        loop.Note(at, 0.03f, [&, pitch](float t) { return std::sin(kTwoPi * pitch * t) * Pluck(t, 0.0005f, 0.006f) * 0.8f; });
    }
    return loop.Take();
}

std::vector<float> Fanfare() {
    const int notes[] = {72, 76, 79, 84};
    return OneShot(1.8f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 4; ++i) {
            float s = t - i * 0.12f;
            if (s < 0) continue;
            float f = Hz(notes[i]);
            float tone = std::sin(kTwoPi * f * s) + 0.5f * std::sin(kTwoPi * 2 * f * s) + 0.25f * std::sin(kTwoPi * 3 * f * s);
            // The last note rings on with a decay of 0.7 s; the three before it are kept short.
            v += tone * Pluck(s, 0.01f, i == 3 ? 0.7f : 0.25f);
        }
        return v;
    });
}

std::vector<float> LowRumble() {
    Noise n(31);
    LowPass lp(90), lp2(90);
    // Two filters in a row cut the highs more steeply but leave little level, hence the factor 6.
    // The swell starts from silence, so the kick supplies the attack.
    return OneShot(1.6f, [&](float t) { return lp2(lp(n.Next())) * 6 * Swell(t, 1.6f) + Kick(t) * 0.5f; });
}

std::vector<float> Zap() {
    return OneShot(0.5f, [](float t) {
        // f falls from 1020 towards 120; the second sine, at 1.5 times f, stays a fifth above it.
        float f = 900 * std::exp(-t * 5) + 120;
        float v = std::sin(kTwoPi * f * t) + 0.4f * std::sin(kTwoPi * f * 1.5f * t);
        return v * Pluck(t, 0.004f, 0.16f);
    });
}

std::vector<float> Growl() {
    Noise n(41);
    LowPass lp(500);
    return OneShot(0.9f, [&](float t) {
        float f = 90 + 20 * std::sin(kTwoPi * 7 * t);
        // The fractional part of the phase becomes a ramp from -1 to 1: a phase of 2.25 gives
        // -0.5.
        float saw = 2 * (f * t - std::floor(f * t)) - 1;
        return lp(saw * 0.8f + n.Next() * 0.3f) * Swell(t, 0.9f) * 2;
    });
}

std::vector<float> Fall() {
    const int notes[] = {67, 63, 60, 55};
    return OneShot(1.6f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 4; ++i) {
            float s = t - i * 0.25f;
            if (s >= 0) v += SoftPluck(s, Hz(notes[i])) * (i == 3 ? 1.3f : 1.f);
        }
        return v;
    });
}

std::vector<float> Step() {
    Noise n(51);
    LowPass lp(700);
    return OneShot(0.12f, [&](float t) { return lp(n.Next()) * Pluck(t, 0.002f, 0.025f); });
}

// ---- music loops ----

std::vector<float> MusicCalm() {
    // 96 bpm, four bars: C - Am - F - G under a pentatonic pluck melody.
    const float beat = 60.f / 96.f;
    // A beat lasts 0.625 s, so the 16 beats make a 10 s loop.
    Loop loop(beat * 16);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        // Each chord lasts 4.4 beats in a 4-beat bar, so neighbouring chords overlap; the last one
        // runs over into the start of the loop.
        for (int n : chords[bar]) loop.Note(bar * 4 * beat, 4.4f * beat, [n, beat](float t) { return Pad(t, Hz(n), 4.4f * beat) * 0.5f; });
        for (int b = 0; b < 4; b += 2)
            loop.Note((bar * 4 + b) * beat, 1.5f, [r = roots[bar]](float t) { return Bass(t, Hz(r)) * 0.6f; });
    }
    const int melody[] = {76, 79, 81, 79, 76, 74, 72, -1, 72, 74, 76, 79, 74, -1, 72, 74,
                          77, 76, 74, 72, 74, 76, 79, -1, 79, 81, 79, 76, 74, 72, 74, -1};
    // Eighth notes, with -1 for a rest. Note 30 starts at 9.375 s and lasts 1.2 s, so its final
    // 0.575 s is folded back to the loop's start.
    for (int i = 0; i < 32; ++i)
        if (melody[i] > 0) loop.Note(i * beat * 0.5f, 1.2f, [f = Hz(melody[i])](float t) { return SoftPluck(t, f) * 0.45f; });
    return loop.Take();
}

std::vector<float> MusicDrums() {
    // 120 bpm, four bars of low drums with a shaker and a drone in D.
    const float beat = 0.5f;
    Loop loop(beat * 16);
    Drum drum;
    for (int b = 0; b < 16; ++b) {
        loop.Note(b * beat, 0.5f, Kick);
        // Toms fall half a beat after the third and fourth beats of a bar, the 146 Hz one first
        // and then the 110 Hz one. The lambdas may capture by reference because Note runs them
        // before it returns.
        if (b % 4 == 2 || b % 4 == 3)
            loop.Note(b * beat + beat * 0.5f, 0.4f, [&](float t) { return drum.Tom(t, b % 2 ? 110.f : 146.f) * 0.6f; });
        for (int s = 0; s < 2; ++s) loop.Note(b * beat + s * beat * 0.5f, 0.1f, [&](float t) { return drum.Shaker(t); });
    }
    for (int bar = 0; bar < 4; ++bar) {
        for (int n : {50, 57}) loop.Note(bar * 4 * beat, 4.2f * beat, [n, beat](float t) { return Pad(t, Hz(n), 4.2f * beat) * 0.35f; });
        const int riff[] = {62, 65, 64, 60};
        // One riff note per bar, on the second beat.
        loop.Note((bar * 4 + 1) * beat, 0.8f, [f = Hz(riff[bar])](float t) { return SoftPluck(t, f) * 0.3f; });
    }
    return loop.Take();
}

std::vector<float> MusicTense() {
    // 110 bpm: an eighth-note ostinato in E minor, low pad and timpani-like hits.
    const float beat = 60.f / 110.f;
    Loop loop(beat * 16);
    Drum drum;
    const int ostinato[] = {40, 40, 47, 40, 43, 40, 47, 45};
    // The eight-note pattern is played four times, the last two a whole tone lower: from i = 16
    // on, note 40 becomes 38.
    for (int i = 0; i < 32; ++i)
        loop.Note(i * beat * 0.5f, 0.5f, [f = Hz(ostinato[i % 8] + (i >= 16 ? -2 : 0))](float t) {
            float saw = 2 * (f * t - std::floor(f * t)) - 1;
            return (std::sin(kTwoPi * f * t) * 0.7f + saw * 0.15f) * Pluck(t, 0.004f, 0.12f) * 0.6f;
        });
    const int pads[4][2] = {{52, 59}, {52, 60}, {50, 57}, {51, 59}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int n : pads[bar]) loop.Note(bar * 4 * beat, 4.3f * beat, [n, beat](float t) { return Pad(t, Hz(n), 4.3f * beat) * 0.4f; });
        loop.Note(bar * 4 * beat, 0.6f, [&](float t) { return drum.Tom(t, 65.f) * 0.9f; });
        // The offset of 2.5 beats puts this lighter hit between the third and fourth beats.
        loop.Note((bar * 4 + 2.5f) * beat, 0.6f, [&](float t) { return drum.Tom(t, 82.f) * 0.6f; });
    }
    return loop.Take();
}

std::vector<float> MusicMystery() {
    // 70 bpm, two bars: A minor with a soft bell line; quiet and wistful.
    const float beat = 60.f / 70.f;
    Loop loop(beat * 8);
    const int chords[2][3] = {{57, 60, 64}, {53, 57, 60}};
    for (int bar = 0; bar < 2; ++bar)
        for (int n : chords[bar]) loop.Note(bar * 4 * beat, 4.5f * beat, [n, beat](float t) { return Pad(t, Hz(n), 4.5f * beat) * 0.5f; });
    const int bells[] = {76, 72, 69, 71, 72, -1, 74, 72};
    // One bell per beat. The last starts at 6 s in a loop of about 6.86 s, so over a second of its
    // ring is heard at the loop's start.
    for (int i = 0; i < 8; ++i)
        if (bells[i] > 0) loop.Note(i * beat, 2.f, [f = Hz(bells[i])](float t) { return Bell(t, f) * 0.3f; });
    return loop.Take();
}

}  // namespace

// Passes the generator functions themselves, without calling them here. The five clips registered
// with true are those built in a Loop buffer; the others come from OneShot and fade to silence.
void RegisterBuiltInClips(ClipLibrary& library) {
    library.Register("click", Click);
    library.Register("pop", Pop);
    library.Register("chime", Chime);
    library.Register("coin_jingle", CoinJingle);
    library.Register("thud", Thud);
    library.Register("whoosh", Whoosh);
    library.Register("noise_burst", NoiseBurst);
    library.Register("fire_crackle", FireCrackle, true);
    library.Register("fanfare", Fanfare);
    library.Register("low_rumble", LowRumble);
    library.Register("zap", Zap);
    library.Register("growl", Growl);
    library.Register("fall", Fall);
    library.Register("step", Step);
    library.Register("music_calm", MusicCalm, true);
    library.Register("music_drums", MusicDrums, true);
    library.Register("music_tense", MusicTense, true);
    library.Register("music_mystery", MusicMystery, true);
}

}  // namespace engine
