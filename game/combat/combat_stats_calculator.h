#pragma once
#include <cstdint>

namespace quorrin {

// What the player's bought stat levels are worth. Any level a save can hold, 0 to 4,294,967,295,
// gives a finite result in range.
class CombatStatsCalculator {
public:
    // 100 + 10 x level, held at the largest 32-bit integer for levels past it.
    static std::int32_t Health(std::uint32_t level);
    static float Damage(std::uint32_t level);      // level + 10
    static float CastDelay(std::uint32_t level);   // seconds between auto-attacks, at least 0.1
    static float CritChance(std::uint32_t level);  // 0.1 + 0.03 x level, at most 1
};

}  // namespace quorrin
