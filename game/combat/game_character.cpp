/*
 * Shared helpers for characters: turning to face a point, picking a place to wander to, leaving a
 * potion, and working out speed and where to stop beside the player. Most are static and work on
 * whatever object or position they are given, finding the scene, player and navigation for
 * themselves.
 */
#include "game/combat/game_character.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/nav/navigation.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/fake_random.h"
#include "game/core/game_scene.h"

namespace quorrin {

namespace {
// Normalized linear interpolation along the shorter way round.
glm::quat Nlerp(glm::quat from, const glm::quat& to, float t) {
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative avoids turning the long way round.
    if (glm::dot(from, to) < 0.f) from = -from;
    return glm::normalize(from * (1.f - t) + to * t);
}
}  // namespace

void GameCharacter::RotateTowardsTarget(const glm::vec3& target, float speed) {
    RotateTowardsTarget(GetObject(), target, speed);
}

void GameCharacter::RotateTowardsTarget(engine::Object& actor, const glm::vec3& target, float speed) {
    RotateTowardsTarget(actor, target, speed, actor.GetScene().Time().game.deltaTime);
}

void GameCharacter::RotateTowardsTarget(engine::Object& actor, const glm::vec3& target, float speed, float stepTime) {
    engine::Transform& t = actor.GetTransform();
    glm::vec3 d = target - t.Position();
    // Straight above, below or on the spot there is no way to face: keep the heading.
    if (d.x * d.x + d.z * d.z < 1e-8f) return;
    glm::quat look = glm::quatLookAt(glm::normalize(d), glm::vec3(0, 1, 0));
    // Dropping x and z removes the pitch and leaves the turn about the vertical, so a character
    // facing a higher or lower target stays upright. The result is no longer of unit length, hence
    // the normalize.
    look.x = 0.f;
    look.z = 0.f;
    look = glm::normalize(look);
    // A share of the remaining turn, not an angle: a step of 0.02 at speed 10 covers 0.2 of it, so
    // the turn eases in. The clamp prevents overshooting on a long step.
    float factor = std::clamp(stepTime * speed, 0.f, 1.f);
    t.SetRotation(Nlerp(t.Rotation(), look, factor));
}

glm::vec3 GameCharacter::RandomNavSphere(const glm::vec3& origin, float distance, int layermask) {
    engine::Scene& scene = GameScene::Current();
    glm::vec3 r = scene.GetRandom().InsideUnitSphere() * distance;
    r.y = 0.f;
    // Only the bearing of the draw is kept; the candidate always lies the full `distance` away,
    // level with `origin`.
    float length = glm::length(r);
    // A draw at the very centre has no bearing; go east rather than nowhere.
    glm::vec3 bearing = length > 1e-6f ? r / length : glm::vec3(1, 0, 0);
    glm::vec3 candidate = origin + bearing * distance;
    auto* nav = scene.GetSystem<engine::Navigation>();
    if (!nav) return candidate;
    auto mask = static_cast<engine::AreaMask>(static_cast<std::uint32_t>(layermask)) & engine::AllAreas;
    engine::NavMeshHit hit = nav->SamplePosition(candidate, distance, mask);
    if (hit.found) return hit.position;
    engine::NavMeshHit home = nav->SamplePosition(origin, distance, mask);
    return home.found ? home.position : origin;
}

void GameCharacter::DropHealth(const glm::vec3& position) {
    if (PlayerCombat::IsMax()) return;
    // Drawn only when the player is hurt, so kills at full health use up no "healthDrop" test.
    if (!FakeRandom::Test("healthDrop", 0.25f)) return;
    engine::Scene& scene = GameScene::Current();
    // The pickups define the potion; until they do, a drop has nothing to leave.
    if (!scene.Templates().Has(kHealthPotionTemplate)) return;
    scene.Instantiate(kHealthPotionTemplate).GetTransform().localPosition = position;
}

// Level 1 gives 1, level 10 about 2, level 0 gives 0.
float GameCharacter::DamageMultiplier(std::uint32_t bossLevel) {
    return std::pow(static_cast<float>(bossLevel), 0.3f);
}

glm::vec3 GameCharacter::Velocity(const engine::Object& character) {
    if (const auto* player = character.GetComponent<PlayerController>()) return player->Velocity();
    const auto* agent = character.GetComponent<engine::NavAgent>();
    if (!agent || !agent->Enabled()) return glm::vec3(0.f);
    glm::vec3 v = agent->Velocity();
    v.y = 0;
    return v;
}

glm::vec3 GameCharacter::ContactPoint(const glm::vec3& from, const glm::vec3& player, float reach) {
    const float playerRadius =
        PlayerController::Instance().capsuleCollider
            ? PlayerController::Instance().capsuleCollider->Radius()
            : 0.45f;
    // With a reach of 0.5 and a player radius of 0.45, the centres stop 0.87 apart.
    const float touch = std::max(0.f, reach + playerRadius - kContactOverlap);
    glm::vec3 away = from - player;
    away.y = 0;
    const float distance = glm::length(away);
    // Also guards the division below: past this line the distance is greater than `touch`, which
    // is never negative, so it cannot be 0.
    if (distance <= touch) return from;
    return player + away / distance * touch;
}

}  // namespace quorrin
