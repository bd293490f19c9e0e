#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/state_value.h"

namespace quorrin {

// The enemies as automation sees them.
class EnemyAutomation {
public:
    // [{name, kind, health, x, z, aggressive}] of the living enemies.
    static engine::StateValue Enemies();
    // {kind id: kills this run}
    static engine::StateValue Kills();
    // The living enemy nearest to the player.
    static engine::Object* NearestLiving(engine::Scene& scene);
    // "player N": N damage through the player's own damage.
    static void Hurt(const std::string& arguments);
    // "KIND [DISTANCE]": one enemy of the kind, DISTANCE (default 12) from the player, on the
    // side away from the village.
    static void Spawn(const std::string& arguments);
};

}  // namespace quorrin
