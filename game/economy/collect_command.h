#pragma once
#include <string>

#include "engine/core/scene.h"

namespace quorrin::economy {

// The automation command "collect KIND": the player walks, steered by the stick the way a player
// steers, along the walkable ground into the nearest pickup of that kind ("Stone", "Small Gold")
// until it is picked up. Fails when there is no player or no such pickup, or when the pickup is
// not reached within a minute of game time.
void Collect(engine::Scene& scene, const std::string& kind);

}  // namespace quorrin::economy
