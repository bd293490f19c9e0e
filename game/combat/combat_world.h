#pragma once
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/combat/combat_content.h"

namespace quorrin {

// Puts the player and what fights around it into a scene: the player character with its
// model, capsule, sounds and particles; the tap handler; the camera references, the shake and
// the fight camera; the spell manager and its templates; the super-attack button and the
// on-screen stick. The gameplay camera (an object "GameCamera") is set to follow the player.
class CombatWorld {
public:
    struct Built {
        engine::Object* player = nullptr;
        engine::Object* services = nullptr;
    };
    static Built Build(engine::Scene& scene, const PlayerTuning& tuning, const SpellBook& spells,
                       const glm::vec3& playerStart);

    // The player object with everything on it, standing at `at` (feet on the ground there).
    static engine::Object& BuildPlayer(engine::Scene& scene, const PlayerTuning& tuning, const glm::vec3& at);
};

}  // namespace quorrin
