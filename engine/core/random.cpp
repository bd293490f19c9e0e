/*
 * Turns a 64-bit Mersenne Twister into random floats, integers and points. Ranges and points draw
 * through Value, which uses up the scripted list before it touches the generator. DeriveSeed
 * ignores the script and draws from a copy of the generator.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

void Random::Script(std::vector<float> values) { script_.assign(values.begin(), values.end()); }

float Random::Value() {
    if (!script_.empty()) {
        float v = script_.front();
        script_.pop_front();
        return v;
    }
    // 32 random bits over 2^32 - 1 reaches both 0 and 1.
    std::uint32_t bits = static_cast<std::uint32_t>(engine_() >> 32);
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

std::uint64_t Random::DeriveSeed(std::uint64_t salt) const {
    std::mt19937_64 copy = engine_;  // the source itself does not move on
    return copy() ^ (salt * 0x9e3779b97f4a7c15ull);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    float v = Value();
    auto span = static_cast<std::int64_t>(b) - a;
    auto offset = static_cast<std::int64_t>(std::floor(static_cast<double>(v) * static_cast<double>(span)));
    // A draw of exactly 1 would land on b, so the offset is clamped: Range(0, 4) with 1.0 gives 4,
    // clamped to 3. The span is 64-bit because b - a can overflow an int.
    return static_cast<int>(a + std::clamp<std::int64_t>(offset, 0, span - 1));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection sampling keeps the density uniform and works with scripted draws.
    for (int i = 0; i < 64; ++i) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
    return {0.f, 0.f};
}

glm::vec3 Random::InsideUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
    return {0.f, 0.f, 0.f};
}

glm::vec3 Random::OnUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        glm::vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        // Points very near the centre are redrawn, since dividing by a tiny length gives an
        // unreliable direction.
        if (len > 1e-4f) return p / len;
    }
    return {0.f, 1.f, 0.f};
}

}  // namespace engine
