#pragma once
#include <functional>

#include <glm/vec3.hpp>

namespace quorrin {

// The effects a fight asks for at a place: bursts of particles with their sounds. Each has a
// small look of its own here; the effects subsystem may take the requests over with SetRoute.
namespace CombatEffects {

enum class Kind { PlayerDeath, SpellBlast, SpellHit };

// Returns true when it showed the effect itself.
using Route = std::function<bool(Kind kind, const glm::vec3& position)>;
void SetRoute(Route route);
void Request(Kind kind, const glm::vec3& position);

}  // namespace CombatEffects
}  // namespace quorrin
