#pragma once
#include <glm/vec3.hpp>

#include "game/combat/game_character.h"
#include "game/villagers/dialogue.h"

namespace quorrin {

// A villager-like character: stands in the world, turns to face the player who comes near and
// starts its dialogue when tapped from close by. Its model looks along its object's forward.
// Villagers are on the player's side.
class Npc : public GameCharacter {
public:
    static constexpr float RotateSpeed = 5;
    static constexpr float RotateBackSpeed = 5;
    // Within this squared distance (about 4.5) the villager turns to the player.
    static constexpr float FaceDistanceSquared = 20;

    Npc() { combatTeam = CombatTeam::Player; }

    const DialogueScene* dialogue = nullptr;
    float maxInteractDistance = 6;
    bool preventSpinning = false;

    // Straight-line distance to the player; infinite while the world has none.
    float PlayerDistance() const;
    // Close enough to talk. With no player in the world the tap comes from the watcher, who is
    // always close enough.
    bool PlayerClose() const;
    static constexpr float ComeCloserSeconds = 2;
    // "Come closer", by the screen's middle for a moment: the answer to a tap from too far.
    static void SayComeCloser();
    // Turns towards the player (or back to the resting facing) and gives the squared distance.
    float CheckDistance();

    void Update() override;
    void Clicked() override;

    // The facing at rest: towards the side the village camera looks from.
    static glm::vec3 RestingDirection() { return {0, 0, 1}; }

private:
    void LookAtPlayer(const glm::vec3& player);
    void LookForward();
};

}  // namespace quorrin
