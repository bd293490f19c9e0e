#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/combat/game_character.h"

namespace quorrin {

// The arena stone: a tap, when no boss fight runs, raises the arena's shield, blocks its door
// and calls the boss the boss level chooses. A win raises the boss level; the end of any event,
// or the player's fall, opens the arena again.
class BossTrigger : public GameCharacter {
public:
    static constexpr float ActivationShake = 1.5f;

    engine::Handle<engine::Object> shield;
    engine::Handle<engine::Object> blockedDoor;
    float radius = 14;  // of the arena's floor, about the stone


    void Clicked() override { Activate(); }
    void Activate();
    void EndEvent();
    // A boss was beaten: one more on the count, saved at once.
    static void WinEvent();
    // The saved count of bosses beaten (0 without a game record).
    static std::uint32_t BossLevel();
    // Is the arena closed for a fight?
    bool Closed() const;
    // The closed arena `point` stands in, if any.
    static const BossTrigger* ClosedArenaAround(const glm::vec3& point);
    // Does `point` lie inside the arena's floor, at least `margin` from its wall?
    bool HoldsWithin(const glm::vec3& point, float margin) const;
    // The point `margin` inside the wall across the arena from `from`.
    glm::vec3 FarSide(const glm::vec3& from, float margin) const;
    // A random walkable point `distance` from `around`; while a closed arena holds `around`, one
    // inside its wall (drawn again, else drawn in toward the stone), so what a fight brings into
    // the world arrives where the fight is.
    static glm::vec3 PointForTheFight(const glm::vec3& around, float distance, float margin = 1.5f);

    void Start() override;

private:
    void ListenForPlayerDeath();
    void WallsChanged();
    engine::Connection ended_, won_, playerDeath_;
};

}  // namespace quorrin
