#include "game/combat/combat_stats_calculator.h"

#include <algorithm>
#include <limits>

namespace quorrin {

std::int32_t CombatStatsCalculator::Health(std::uint32_t level) {
    // Ten times a saved level can pass what 32 bits hold: saturate instead of wrapping round.
    const std::int64_t health = 100 + 10 * static_cast<std::int64_t>(level);
    return static_cast<std::int32_t>(std::min<std::int64_t>(health, std::numeric_limits<std::int32_t>::max()));
}

float CombatStatsCalculator::Damage(std::uint32_t level) { return static_cast<float>(level) + 10.f; }

float CombatStatsCalculator::CastDelay(std::uint32_t level) {
    return std::max(0.1f, 1.f - 0.05f * static_cast<float>(level));
}

float CombatStatsCalculator::CritChance(std::uint32_t level) {
    return std::min(1.f, 0.1f + 0.03f * static_cast<float>(level));
}

}  // namespace quorrin
