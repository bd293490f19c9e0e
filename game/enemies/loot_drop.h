#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "game/enemies/enemy_kind.h"

namespace quorrin {

// What a defeated enemy leaves: a little heap of coins or the resource, that hops up, hovers a
// moment and flies into the player's pack. Gold goes to the economy and a resource to the
// inventory as the heap arrives.
class LootDrop : public engine::Component {
public:
    static constexpr float kHover = 0.7f;
    static constexpr float kFlight = 0.45f;

    LootEntry loot;

    void Start() override;

    static LootDrop& Create(engine::Scene& scene, const LootEntry& loot, const glm::vec3& at);
    // A fallen enemy's drop at `at`: by `dropChance`, one of `loot` chosen as every creature's
    // loot is (an empty list drops nothing).
    static void DropOneOf(engine::Scene& scene, const std::vector<LootEntry>& loot, float dropChance, const glm::vec3& at);

private:
    engine::Routine Fly();
    void Collect();
};

}  // namespace quorrin
