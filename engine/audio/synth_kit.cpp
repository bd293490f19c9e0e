// The synthesizer's building blocks that are too long to sit inline in synth_kit.h.
#include "engine/audio/synth_kit.h"

namespace engine {

namespace synth {

std::vector<float> PluckedString(float frequency, float seconds, float brightness, float decay, std::uint32_t seed) {
    Noise noise(seed);
    float period = kRate / frequency;
    auto whole = static_cast<std::size_t>(period);
    float frac = period - static_cast<float>(whole);
    // The loss per trip round the line that makes the note fall by 1/e in `decay` seconds.
    float loss = std::exp(-1.f / (decay * frequency));
    std::vector<float> out(static_cast<std::size_t>(Samples(seconds)));
    LowPass pick(400 + 9000 * brightness);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < whole + 1) {
            out[i] = pick(noise.Next());
        } else {
            float a = out[i - whole], b = out[i - whole - 1];
            out[i] = loss * ((1 - frac) * 0.5f * (a + b) + frac * b);
        }
    }
    const std::size_t fade = std::min<std::size_t>(out.size(), 400);
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

}  // namespace synth

}  // namespace engine
