// The game's sounds are made here from oscillators, noise and envelopes, so no recorded audio
// ships with the project. Levels are normalised by the clip library.
#include "game/effects/game_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_kit.h"

namespace quorrin {

namespace {

using namespace engine::synth;

// ---- instruments ----

float Bell(float t, float f) {
    // The overtones sit at 2.76 and 5.4 times the base, not at whole multiples, which gives the
    // metallic ring. They die faster than the base: the first falls to about a third in 0.17 s,
    // the second in 0.08 s, so the strike is bright and the tail nearly pure.
    return (std::sin(kTwoPi * f * t) + 0.35f * std::sin(kTwoPi * f * 2.76f * t) * std::exp(-t * 6) +
            0.2f * std::sin(kTwoPi * f * 5.4f * t) * std::exp(-t * 12)) *
           Pluck(t, 0.004f, 0.6f);
}

float SoftPluck(float t, float f) {
    // The octave fades on its own within a few tenths of a second, leaving a plain sine under the
    // shared envelope.
    return (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t) * std::exp(-t * 5)) * Pluck(t, 0.006f, 0.35f);
}

float Kick(float t) {
    // The pitch value starts at 45 + 90 = 135 Hz and settles towards 45; this quick drop is what
    // makes a sine read as a drum.
    float f = 45 + 90 * std::exp(-t * 30);
    return std::sin(kTwoPi * f * t) * Pluck(t, 0.002f, 0.18f);
}

// ---- one-shots ----

std::vector<float> Click() {
    // Generators and filters are locals captured by reference, here and in the recipes below.
    // OneShot therefore has to take all its samples before it returns, and each build of a clip
    // starts from fresh state.
    Noise n(3);
    return OneShot(0.06f, [&](float t) { return (std::sin(kTwoPi * 1800 * t) * 0.6f + n.Next() * 0.3f) * Pluck(t, 0.0008f, 0.012f); });
}

std::vector<float> Pop() {
    return OneShot(0.14f, [](float t) {
        // Starts at 300 Hz and closes in on 1000, covering about 63% of the way in the first 25
        // ms.
        float f = 300 + 700 * (1 - std::exp(-t * 40));
        return std::sin(kTwoPi * f * t) * Pluck(t, 0.002f, 0.04f);
    });
}

std::vector<float> Chime() {
    const int notes[] = {76, 79, 84};
    return OneShot(1.6f, [&](float t) {
        float v = 0;
        // The comparison counts as 0 or 1 and mutes a note before its start. Bell is still
        // evaluated at negative times, down to -0.18 s for the last note, where its growing
        // exponentials stay small and finite.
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
            // Each note is quieter than the one before: 1, 0.85, 0.7 and 0.55. A fifth note would
            // go on down to 0.4, and from the eighth the factor would turn negative.
            if (s >= 0) v += std::sin(kTwoPi * Hz(notes[i]) * s) * Pluck(s, 0.002f, 0.12f) * (1 - 0.15f * i);
        }
        return v;
    });
}

std::vector<float> Thud() {
    Noise n(11);
    LowPass lp(220);
    return OneShot(0.45f, [&](float t) {
        // The body drops from 95 Hz towards 55 while the filtered noise beside it supplies only
        // the short slap of the contact.
        float body = std::sin(kTwoPi * (55 + 40 * std::exp(-t * 25)) * t) * Pluck(t, 0.002f, 0.12f);
        return body + lp(n.Next()) * Pluck(t, 0.001f, 0.05f) * 2;
    });
}

std::vector<float> Whoosh() {
    Noise n(5);
    LowPass a(600), b(1400);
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
    // The crackles draw from their own generator, so changing the length of the roar does not move
    // them or alter their pitches.
    LowPass roar(350);
    Loop loop(3.f);
    std::vector<float> bed = OneShot(3.f, [&](float t) { return roar(n.Next()) * 0.6f; });
    // The bed is rendered as a one-shot of the loop's own length and copied in sample by sample;
    // both lengths must stay 3 s to match.
    for (std::size_t i = 0; i < bed.size(); ++i) loop.Add(static_cast<int>(i), bed[i]);
    for (int i = 0; i < 40; ++i) {
        // Brings a draw from -1..1 to 0..1 before scaling. A draw of 0 gives 0.5, so a pop at 1.5
        // s, and the same draw for the pitch gives 2250 Hz.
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
            // The last note enters at 0.36 s and gets the long decay, so it rings on while the
            // first three stay short.
            v += tone * Pluck(s, 0.01f, i == 3 ? 0.7f : 0.25f);
        }
        return v;
    });
}

std::vector<float> LowRumble() {
    Noise n(31);
    LowPass lp(90), lp2(90);
    // Two filters in series cut the highs more steeply than one. They must be separate objects, as
    // each carries its own running state; the factor 6 makes up for the level lost in them.
    return OneShot(1.6f, [&](float t) { return lp2(lp(n.Next())) * 6 * Swell(t, 1.6f) + Kick(t) * 0.5f; });
}

std::vector<float> Zap() {
    return OneShot(0.5f, [](float t) {
        float f = 900 * std::exp(-t * 5) + 120;
        // The second tone runs at one and a half times the first through the whole drop, so the
        // interval between them stays a fifth.
        float v = std::sin(kTwoPi * f * t) + 0.4f * std::sin(kTwoPi * f * 1.5f * t);
        return v * Pluck(t, 0.004f, 0.16f);
    });
}

std::vector<float> Growl() {
    Noise n(41);
    LowPass lp(500);
    return OneShot(0.9f, [&](float t) {
        float f = 90 + 20 * std::sin(kTwoPi * 7 * t);
        // Sawtooth from the fractional part of the cycle count: 2.75 cycles leave 0.75, which
        // becomes 0.5. The result runs from -1 up to just below 1.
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
            // Notes begin 0.25 s apart and overlap; the last is 1.3 times as loud, so the phrase
            // lands on its lowest note.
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


std::vector<float> SandStep() {
    // A soft crunch: two grains of filtered noise a few milliseconds apart, no click of a heel.
    Noise n(52);
    LowPass lp(1300), body(260);
    return OneShot(0.18f, [&](float t) {
        // The second grain comes 35 ms later at 0.6 of the strength. Until then Pluck is handed a
        // negative time with no guard here, so the recipe depends on Pluck being silent before
        // zero.
        float grains = Pluck(t, 0.004f, 0.03f) + 0.6f * Pluck(t - 0.035f, 0.004f, 0.04f);
        // Drawn once and fed to both filters, so the crisp and the dull part are two colourings of
        // the same grain.
        float x = n.Next();
        return (lp(x) * 0.8f + body(x) * 1.6f) * grains;
    });
}

std::vector<float> SpellLaunch() {
    // A rising, fizzing whoosh with a warm tone under it: a ball of fire leaving the hand.
    Noise n(61);
    LowPass lp(3000);
    HighPass hp(500);
    float phase = 0;
    return OneShot(0.5f, [&](float t) {
        float f = 220 + 700 * (t / 0.5f);
        // Phase is summed in cycles, sample by sample, so the pitch heard is exactly f: 220 Hz
        // rising to 920. Using f * t would overshoot to 1620 at the end. It needs one call per
        // sample, in time order.
        phase += f / kRate;
        // The phase is left to grow and not wrapped to 0..1: the second tone multiplies it by 1.5,
        // and each wrap would make that tone jump by half a cycle.
        float tone = std::sin(kTwoPi * phase) * 0.5f + std::sin(kTwoPi * phase * 1.5f) * 0.2f;
        // A 37 Hz flutter moves the gain of the noise between 0.4 and 1.
        float fizz = hp(lp(n.Next())) * (0.7f + 0.3f * std::sin(kTwoPi * 37 * t));
        return (tone * Pluck(t, 0.02f, 0.18f) + fizz * Swell(t, 0.5f)) * 0.9f;
    });
}

std::vector<float> SpellImpact() {
    // A soft boom and crackling embers.
    Noise n(62), pops(63);
    LowPass lp(900);
    return OneShot(0.7f, [&](float t) {
        float boom = std::sin(kTwoPi * (60 + 120 * std::exp(-t * 18)) * t) * Pluck(t, 0.002f, 0.16f);
        float burst = lp(n.Next()) * Pluck(t, 0.001f, 0.09f) * 1.4f;
        // Most samples give nothing; with Unit spread evenly over 0..1, about 6 in 1000 become a
        // single-sample spike. The separate generator keeps these uneven draws from disturbing the
        // noise of the burst.
        float crackle = (pops.Unit() > 0.994f ? pops.Next() : 0.f) * Pluck(t - 0.05f, 0.01f, 0.25f) * 3;
        return boom + burst + crackle;
    });
}

std::vector<float> CritHit() {
    // A hard hit with a bright ring on top: the sound of a lucky strike.
    Noise n(64);
    LowPass lp(2000);
    return OneShot(0.7f, [&](float t) {
        float thump = std::sin(kTwoPi * (80 + 160 * std::exp(-t * 30)) * t) * Pluck(t, 0.001f, 0.08f);
        // The ring enters 10 ms after the thump, so the blow is heard first and the brightness
        // follows it.
        float ring = (std::sin(kTwoPi * 1568 * t) + 0.6f * std::sin(kTwoPi * 2349 * t) + 0.3f * std::sin(kTwoPi * 3951 * t)) *
                     Pluck(t - 0.01f, 0.002f, 0.22f) * (t > 0.01f) * 0.5f;
        return thump + ring + lp(n.Next()) * Pluck(t, 0.0005f, 0.02f);
    });
}

std::vector<float> HitThump() {
    // A short, round smack: something soft got hit.
    Noise n(65);
    LowPass lp(1200);
    return OneShot(0.25f, [&](float t) {
        // Falls from 290 Hz towards 110, faster than the heavier hits, which keeps it small and
        // round.
        float body = std::sin(kTwoPi * (110 + 180 * std::exp(-t * 40)) * t) * Pluck(t, 0.001f, 0.06f);
        return body + lp(n.Next()) * Pluck(t, 0.0005f, 0.025f) * 0.9f;
    });
}

std::vector<float> HurtGrunt() {
    // A short voiced "oof" falling in pitch, with a breath of air: someone we care about got hurt.
    Noise n(67);
    LowPass breath(900);
    LowPass voice(1400);
    float phase = 0;
    return OneShot(0.3f, [&](float t) {
        float f = 150 + 120 * std::exp(-t * 14);
        phase += f / kRate;
        float buzz = 0;
        // The first six harmonics, each at 1/k of the strength, are the start of a sawtooth's
        // series: a buzz like vocal cords, which the voice filter then dulls.
        for (int k = 1; k <= 6; ++k) buzz += std::sin(kTwoPi * phase * static_cast<float>(k)) / static_cast<float>(k);
        float body = voice(buzz) * Hold(t, 0.16f, 0.008f, 0.1f) * 1.6f;
        return body + breath(n.Next()) * Pluck(t, 0.004f, 0.08f) * 0.6f;
    });
}

std::vector<float> CreatureDie() {
    // A wobbling, falling whine that ends in a puff.
    Noise n(66);
    LowPass lp(700);
    float phase = 0;
    return OneShot(0.95f, [&](float t) {
        // The pitch slides from 520 Hz to about 94 at the end, with a wobble of 6% either way 11
        // times a second. Summing the phase keeps that wobble the same size from start to end.
        float f = 520 * std::exp(-t * 1.8f) * (1 + 0.06f * std::sin(kTwoPi * 11 * t));
        phase += f / kRate;
        float voice = (std::sin(kTwoPi * phase) + 0.3f * std::sin(kTwoPi * phase * 2)) * Hold(t, 0.6f, 0.01f, 0.2f) * 0.6f;
        float puff = lp(n.Next()) * Swell(t - 0.45f, 0.5f) * 1.5f;
        return voice + puff;
    });
}

std::vector<float> Coin() {
    // Two bright notes a fourth apart: the classic pick-up of a coin.
    return OneShot(0.55f, [](float t) {
        // Cut off at 0.07 s, exactly where the second note starts, so the two never sound
        // together.
        float a = std::sin(kTwoPi * Hz(83) * t) * Pluck(t, 0.001f, 0.05f) * (t < 0.07f);
        float s = t - 0.07f;
        float b = s >= 0 ? (std::sin(kTwoPi * Hz(88) * s) + 0.2f * std::sin(kTwoPi * Hz(100) * s)) * Pluck(s, 0.001f, 0.16f) : 0.f;
        return a + b;
    });
}

std::vector<float> Pickup() {
    // A quick rising blip of three notes.
    const int notes[] = {79, 83, 86};
    return OneShot(0.4f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 3; ++i) {
            float s = t - i * 0.045f;
            // Notes start 45 ms apart and each rings over the next, so the three blur into one
            // gesture.
            if (s >= 0) v += (std::sin(kTwoPi * Hz(notes[i]) * s) + 0.25f * std::sin(kTwoPi * 2 * Hz(notes[i]) * s)) * Pluck(s, 0.002f, 0.07f);
        }
        return v;
    });
}

std::vector<float> BuildFanfare() {
    // Horns over a drum roll: a short rising call and a held chord.
    Noise n(67);
    LowPass roll(1800);
    struct Call { int note; float at, length; };
    // Each note sounds 0.3 s beyond its length. The first, of 0.16 s, lasts until 0.46 and
    // overlaps the next two; the last ends at 1.98 s, inside the 2.1 s clip.
    const Call calls[] = {{67, 0.f, 0.16f}, {72, 0.16f, 0.16f}, {76, 0.32f, 0.16f}, {79, 0.48f, 1.2f}};
    const int chord[] = {72, 76};
    return OneShot(2.1f, [&](float t) {
        float v = 0;
        for (const Call& c : calls) {
            float s = t - c.at;
            if (s < 0 || s > c.length + 0.3f) continue;
            float f = Hz(c.note) * (1 + 0.004f * std::sin(kTwoPi * 5.5f * s));
            v += SoftSaw(f * s, 6) * Hold(s, c.length + 0.3f, 0.03f, 0.35f);
        }
        for (int note : chord) {
            // The chord, the last note of the call and the drum hit all start at 0.48 s, where the
            // roll stops. The time is written out in each place, so moving one means moving all.
            float s = t - 0.48f;
            if (s >= 0) v += SoftSaw(Hz(note) * s, 4) * Hold(s, 1.5f, 0.05f, 0.5f) * 0.45f;
        }
        float rollGain = t < 0.48f ? 0.25f * (0.6f + 0.4f * std::sin(kTwoPi * 24 * t)) : 0.f;
        float hit = std::sin(kTwoPi * (55 + 60 * std::exp(-(t - 0.48f) * 20)) * (t - 0.48f)) * Pluck(t - 0.48f, 0.002f, 0.3f);
        return v * 0.5f + roll(n.Next()) * rollGain + hit;
    });
}

std::vector<float> CamelGrunt() {
    // A nasal, grumbling bray that bends down: a camel's opinion.
    Noise n(68);
    LowPass lp(900), lp2(1400);
    float phase = 0;
    return OneShot(0.9f, [&](float t) {
        float f = 140 - 50 * (t / 0.9f) + 8 * std::sin(kTwoPi * 9 * t);
        phase += f / kRate;
        float buzz = SoftSaw(phase, 10) + 0.25f * n.Next();
        // Taking away part of the duller copy weakens the lows and leaves the band around 900 to
        // 1400 Hz standing out, which sounds nasal. Both filters must get the same buzz for the
        // subtraction to work.
        float nasal = lp2(buzz) - 0.6f * lp(buzz);
        return nasal * Hold(t, 0.85f, 0.05f, 0.25f) * 2.5f;
    });
}

std::vector<float> Chirp() {
    // Two quick upward tweets.
    float phase = 0;
    return OneShot(0.32f, [&](float t) {
        // Restarts the clock for the second tweet: t = 0.2 gives s = 0.04 and about 2367 Hz.
        // Between 0.14 and 0.16 s is negative, which is the gap between the tweets.
        float s = t < 0.14f ? t : t - 0.16f;
        // Returns before the phase advances. The literal must stay a float, since a lambda's
        // returns have to agree on one type.
        if (s < 0) return 0.f;
        float f = 1900 + 1400 * (s / 0.12f);
        phase += f / kRate;
        return std::sin(kTwoPi * phase) * Hold(s, 0.12f, 0.01f, 0.05f) * (1 + 0.3f * std::sin(kTwoPi * 60 * s));
    });
}

std::vector<float> LevelUp() {
    // A rising major arpeggio of bells with a shimmer on top.
    const int notes[] = {72, 76, 79, 84, 88};
    Noise n(69);
    HighPass hp(6000);
    return OneShot(1.7f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 5; ++i) {
            float s = t - i * 0.08f;
            // The top note is half as loud again as the others, so the run arrives somewhere.
            if (s >= 0) v += Bell(s, Hz(notes[i])) * (i == 4 ? 1.2f : 0.8f);
        }
        return v + hp(n.Next()) * Swell(t - 0.3f, 1.2f) * 0.25f;
    });
}

std::vector<float> DoorClose() {
    // A wooden knock: two low, hollow taps.
    return OneShot(0.35f, [](float t) {
        float v = 0;
        for (float at : {0.f, 0.09f}) {
            float s = t - at;
            // The upper tone is no whole multiple of the lower, which makes the tap sound like
            // struck wood and not like a note.
            if (s >= 0) v += (std::sin(kTwoPi * 180 * s) + 0.5f * std::sin(kTwoPi * 410 * s)) * Pluck(s, 0.001f, 0.04f);
        }
        return v;
    });
}

std::vector<float> BossRise() {
    // A deep swell with a dark, beating chord rising out of it.
    Noise n(70);
    LowPass lp(120);
    // The first two notes are a semitone apart; so low down they differ by only a few hertz, and
    // that is the beating.
    const float notes[] = {38, 39, 45};
    return OneShot(2.4f, [&](float t) {
        float v = 0;
        for (float note : notes) {
            float f = Hz(note) * (1 + 0.08f * t / 2.4f);
            v += SoftSaw(f * t, 5);
        }
        return v * Swell(t, 2.4f) * 0.35f + lp(n.Next()) * 5 * Swell(t, 2.4f);
    });
}

std::vector<float> BossDie() {
    // A long groan sinking into a rumble.
    Noise n(71);
    LowPass lp(150), lp2(800);
    float phase = 0;
    return OneShot(2.f, [&](float t) {
        // Sinks from 190 Hz to about 56 by the end; the added 30 is the floor it approaches.
        float f = 160 * std::exp(-t * 0.9f) + 30;
        phase += f / kRate;
        float groan = lp2(SoftSaw(phase, 8)) * Hold(t, 1.6f, 0.05f, 0.6f);
        return groan * 1.5f + lp(n.Next()) * 4 * Swell(t - 0.4f, 1.6f);
    });
}

}  // namespace

// Ties each recipe to the name that data uses. SoundReferences::Load rejects a name the library
// lacks, so register before loading, and change a name here together with the data that uses it.
void RegisterGameSounds(engine::ClipLibrary& library) {
    library.Register("click", Click);
    library.Register("pop", Pop);
    library.Register("chime", Chime);
    library.Register("coin_jingle", CoinJingle);
    library.Register("thud", Thud);
    library.Register("whoosh", Whoosh);
    library.Register("noise_burst", NoiseBurst);
    // The one recipe here registered with the extra flag, and the one built on Loop instead of
    // being returned straight from OneShot.
    library.Register("fire_crackle", FireCrackle, true);
    library.Register("fanfare", Fanfare);
    library.Register("low_rumble", LowRumble);
    library.Register("zap", Zap);
    library.Register("growl", Growl);
    library.Register("fall", Fall);
    library.Register("step", Step);
    library.Register("sand_step", SandStep);
    library.Register("spell_launch", SpellLaunch);
    library.Register("spell_impact", SpellImpact);
    library.Register("crit_hit", CritHit);
    library.Register("hit_thump", HitThump);
    library.Register("creature_die", CreatureDie);
    library.Register("hurt_grunt", HurtGrunt);
    library.Register("coin", Coin);
    library.Register("pickup", Pickup);
    library.Register("build_fanfare", BuildFanfare);
    library.Register("camel_grunt", CamelGrunt);
    library.Register("chirp", Chirp);
    library.Register("level_up", LevelUp);
    library.Register("door_close", DoorClose);
    library.Register("boss_rise", BossRise);
    library.Register("boss_die", BossDie);
    RegisterMusicTracks(library);
}

}  // namespace quorrin
