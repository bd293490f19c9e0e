#pragma once
#include <cstdint>

namespace quorrin {

// The two sides of every fight. Two characters of the same team never damage each other.
enum class CombatTeam : std::int32_t { Player = 0, Enemy = 1 };

}  // namespace quorrin
