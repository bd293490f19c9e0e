#pragma once
// The synthesizer's building blocks: oscillators, noise, filters, envelopes and the looping
// buffer that one-shots and music are made from, each clip a function of these.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;

// Deterministic noise: the same clip every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 12345) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }
    float Unit() { return Next() * 0.5f + 0.5f; }  // 0..1

private:
    std::uint32_t state_;
};

struct LowPass {
    float a, y = 0;
    explicit LowPass(float cutoffHz) : a(1.f - std::exp(-kTwoPi * cutoffHz / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

struct HighPass {
    LowPass low;
    explicit HighPass(float cutoffHz) : low(cutoffHz) {}
    float operator()(float x) { return x - low(x); }
};

inline int Samples(float seconds) { return static_cast<int>(seconds * kRate); }
inline float Hz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// Attack then exponential decay; `decay` is the time to fall to about 37 %.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Soft in and out: for pads and swells.
inline float Swell(float t, float length) {
    if (t < 0 || t > length) return 0;
    return std::sin(kPi * t / length);
}

// Rises over `attack`, holds, and falls over `release` at the end of `length`.
inline float Hold(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    float in = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    float out = release > 0 ? std::min(1.f, (length - t) / release) : 1.f;
    return in * out;
}

// A few harmonics of a sawtooth: bright without the aliasing of a naive one.
inline float SoftSaw(float phase, int harmonics) {
    float v = 0;
    for (int k = 1; k <= harmonics; ++k) v += std::sin(kTwoPi * phase * k) / k;
    return v * 0.6f;
}

// A buffer that folds anything past its end back to the start, so loops have no seam.
class Loop {
public:
    explicit Loop(float seconds) : samples_(static_cast<std::size_t>(Samples(seconds)), 0.f) {}
    std::size_t Size() const { return samples_.size(); }
    void Add(long index, float value) {
        auto n = static_cast<long>(samples_.size());
        samples_[static_cast<std::size_t>(((index % n) + n) % n)] += value;
    }
    template <class Voice>
    void Note(float start, float length, Voice voice) {
        int first = Samples(start), count = Samples(length);
        for (int i = 0; i < count; ++i) Add(first + i, voice(static_cast<float>(i) / kRate));
    }
    void Mix(float start, const std::vector<float>& sound, float gain) {
        int first = Samples(start);
        for (std::size_t i = 0; i < sound.size(); ++i) Add(first + static_cast<long>(i), sound[i] * gain);
    }
    std::vector<float>& Data() { return samples_; }
    std::vector<float> Take() { return std::move(samples_); }

private:
    std::vector<float> samples_;
};

template <class Voice>
std::vector<float> OneShot(float seconds, Voice voice) {
    std::vector<float> out(static_cast<std::size_t>(Samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / kRate);
    // A few milliseconds of fade at the end: no click when the clip stops.
    const std::size_t fade = std::min<std::size_t>(out.size(), 200);
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

// A plucked string (Karplus-Strong): a burst of noise circulating through a damped delay line.
// `brightness` 0..1 sets how much of the pick's noise survives; `decay` in seconds.
std::vector<float> PluckedString(float frequency, float seconds, float brightness, float decay, std::uint32_t seed);

}  // namespace engine::synth
