/*
 * Turns a villager towards a near player on each update and starts its dialogue on a tap.
 * Positions come from PlayerReach; when it has none, the distance is infinite and the villager
 * turns back to its resting facing.
 */
#include "game/villagers/npc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/villagers/dialogue_manager.h"
#include "game/villagers/player_reach.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

float Npc::PlayerDistance() const {
    auto player = PlayerReach::Position();
    if (!player) return std::numeric_limits<float>::infinity();
    return glm::distance(*player, GetTransform().Position());
}

bool Npc::PlayerClose() const { return !PlayerReach::Player() || PlayerDistance() < maxInteractDistance; }

float Npc::CheckDistance() {
    auto player = PlayerReach::Position();
    if (!player) {
        LookForward();
        return std::numeric_limits<float>::infinity();
    }
    const glm::vec3 offset = *player - GetTransform().Position();
    // Compared squared, which saves the root: a player 3 across and 3 away gives 18, under 20, and
    // is faced; 4 and 3 give 25 and are not.
    const float squared = glm::dot(offset, offset);
    if (squared < FaceDistanceSquared)
        LookAtPlayer(*player);
    else
        LookForward();
    return squared;
}

// A tap from too far is answered, not ignored: the player learns to walk up first.
void Npc::SayComeCloser() { UiFactory::CreateTemporaryText("Come closer", ComeCloserSeconds); }

void Npc::Update() {
    if (!preventSpinning) CheckDistance();
}

void Npc::Clicked() {
    // A tap during a dialogue is dropped without an answer, so it can't swap the running scene.
    if (!dialogue || DialogueManager::InDialogue()) return;
    if (!PlayerClose()) return SayComeCloser();
    auto& manager = DialogueManager::Instance();
    manager.LoadDialogueScene(*dialogue);
    manager.EnterDialogue();
}

void Npc::LookAtPlayer(const glm::vec3& player) { RotateTowardsTarget(player, RotateSpeed); }

// The turn takes a point, not a direction, so the resting direction is added to the villager's own
// position.
void Npc::LookForward() { RotateTowardsTarget(GetTransform().Position() + RestingDirection(), RotateBackSpeed); }

}  // namespace quorrin
