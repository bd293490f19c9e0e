#pragma once
#include <glm/vec3.hpp>

namespace quorrin {

// The effects a fight asks for at a place: particles with their sound, from the effects
// subsystem's creators (named effects, authored sounds).
namespace CombatEffects {

enum class Kind { PlayerDeath, SpellBlast, SpellHit };
void Request(Kind kind, const glm::vec3& position);

}  // namespace CombatEffects
}  // namespace quorrin
