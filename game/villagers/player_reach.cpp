/*
 * Forwards the villagers' questions about the player, and their hold on its movement, to
 * PlayerController; no state is kept here.
 */
#include "game/villagers/player_reach.h"

#include "engine/core/object.h"
#include "game/combat/player_controller.h"

namespace quorrin {

namespace {
constexpr const char* kPlayerName = "Player";
}  // namespace

engine::Object* PlayerReach::Player() { return &PlayerController::Instance().GetObject(); }

bool PlayerReach::IsPlayer(const engine::Object& object) {
    // Climbs the parents as well, so a part hanging below the player object counts as the player.
    for (const engine::Object* o = &object; o; o = o->Parent())
        if (o->Name() == kPlayerName) return true;
    return false;
}

std::optional<glm::vec3> PlayerReach::Position() {
    return PlayerController::Position();
}

void PlayerReach::SetAllowMovement(bool allow) {
    PlayerController::Instance().SetAllowMovement(allow);
}

void PlayerReach::AllowMovementByUi() {
    PlayerController::Instance().AllowMovementByUi();
}

bool PlayerReach::MovementAllowed() { return PlayerController::Instance().allowMovement_; }

}  // namespace quorrin
