#pragma once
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

private:
    engine::Routine Fly();
    void Collect();
};

}  // namespace quorrin
