/*
 * Turns a character towards a nearby player, or back to its resting direction, and opens its
 * dialogue on a click. Update runs CheckDistance each frame unless preventSpinning is set, and
 * both look methods end in TurnTowards, which differs only by target point and speed.
 */
#include "game/quests/npc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/quests/dialogue_manager.h"
#include "game/quests/player_reach.h"

namespace quorrin {

float Npc::PlayerDistance() const {
    auto player = PlayerReach::Position();
    if (!player) return std::numeric_limits<float>::infinity();
    return glm::distance(*player, GetTransform().Position());
}

// Having no player counts as close, although PlayerDistance is infinite then, so a click can still
// open the dialogue.
bool Npc::PlayerClose() const { return !PlayerReach::Player() || PlayerDistance() < maxInteractDistance; }

float Npc::CheckDistance() {
    auto player = PlayerReach::Position();
    if (!player) {
        LookForward();
        return std::numeric_limits<float>::infinity();
    }
    const glm::vec3 offset = *player - GetTransform().Position();
    // Squared, and returned so: a player 3 units away gives 9, which must not be compared with
    // maxInteractDistance.
    const float squared = glm::dot(offset, offset);
    if (squared < FaceDistanceSquared)
        LookAtPlayer(*player);
    else
        LookForward();
    return squared;
}

void Npc::Update() {
    if (!preventSpinning) CheckDistance();
}

void Npc::Clicked() {
    if (!dialogue || !PlayerClose() || DialogueManager::InDialogue()) return;
    auto& manager = DialogueManager::Instance();
    manager.LoadDialogueScene(*dialogue);
    manager.EnterDialogue();
}

void Npc::LookAtPlayer(const glm::vec3& player) { TurnTowards(player, RotateSpeed); }

void Npc::LookForward() { TurnTowards(GetTransform().Position() + RestingDirection(), RotateBackSpeed); }

// About the vertical axis only, a step a frame: an even turn whatever the frame rate.
void Npc::TurnTowards(const glm::vec3& point, float speed) {
    auto& transform = GetTransform();
    const glm::vec3 d = point - transform.Position();
    // Straight above or below there is no direction to turn to.
    if (d.x * d.x + d.z * d.z < 1e-8f) return;
    // The object's forward is -z: the turn about y that points it along d.
    const glm::quat facing = glm::angleAxis(std::atan2(-d.x, -d.z), glm::vec3(0, 1, 0));
    // A share of the remaining turn; the cap at 1 keeps a long frame from overshooting.
    const float step = std::clamp(GetScene().Time().game.deltaTime * speed, 0.f, 1.f);
    glm::quat from = transform.Rotation();
    // A quaternion and its negative are the same rotation; without the flip the blend could go the
    // long way round.
    if (glm::dot(from, facing) < 0) from = -from;
    // Blending shortens the quaternion, hence the normalize.
    transform.SetRotation(glm::normalize(from * (1 - step) + facing * step));
}

}  // namespace quorrin
