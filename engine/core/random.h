#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's one random source.
//   Value()          uniform in [0, 1], both ends included
//   Range(a, b)      real: uniform in [a, b], both ends included
//   Range(int a, b)  integer: uniform in [a, b), and a when b <= a
//   Chance(p)        Value() < p
// Tests replace the draws by a scripted sequence of values in [0, 1].
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;
    explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // Upcoming Value() draws come from this list, in order, before the generator is used again.
    void Script(std::vector<float> values);
    void ClearScript() { script_.clear(); }
    std::size_t ScriptLeft() const { return script_.size(); }

    float Value();
    float Range(float a, float b);
    int Range(int a, int b);
    bool Chance(float p) { return Value() < p; }
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

private:
    std::mt19937_64 engine_;
    std::deque<float> script_;
};

}  // namespace engine
