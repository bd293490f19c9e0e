#pragma once
#include <string>

#include "engine/core/scene.h"

namespace quorrin::economy {

// The automation command "collect KIND[, KIND...]": the player walks, steered by the stick the
// way a player steers, along the walkable ground into the nearest pickup of one of those kinds
// ("Stone", "Small Gold, Medium Gold") until it is picked up. With none about it waits for a spot
// to grow one. Fails when there is no player, or when nothing of the kinds is picked up within a
// minute of game time.
void Collect(engine::Scene& scene, const std::string& arguments);

}  // namespace quorrin::economy
