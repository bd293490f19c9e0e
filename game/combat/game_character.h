#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/combat/combat_team.h"
#include "game/core/tappable.h"

namespace engine {
class Collider;
}

namespace quorrin {

// Every character the player can tap, fight or talk to: the player, monsters and bosses,
// companions, villagers, camels and the clickable world objects. A tap reaches `Clicked`.
class GameCharacter : public Tappable {
public:
    // An authored marker; nothing in the game reads it.
    engine::Handle<engine::Object> targetIndicator;
    CombatTeam combatTeam = CombatTeam::Enemy;

    void Clicked() override {}

    void RotateTowardsTarget(const glm::vec3& target, float speed);
    // Turns `actor` about the vertical axis towards `target`, a step of `speed` x the frame time.
    static void RotateTowardsTarget(engine::Object& actor, const glm::vec3& target, float speed);
    // The same with an explicit step time (the physics step's).
    static void RotateTowardsTarget(engine::Object& actor, const glm::vec3& target, float speed, float stepTime);
    // A random reachable point about `distance` from `origin`; `layermask` selects navigation
    // areas (-1: all). With no navigation point near the candidate it keeps to `origin`.
    static glm::vec3 RandomNavSphere(const glm::vec3& origin, float distance, int layermask);
    // May leave a health potion at `position` when the player is hurt.
    static void DropHealth(const glm::vec3& position);
    // The boss damage factor: bossLevel to the power 0.3.
    static float DamageMultiplier(std::uint32_t bossLevel);
    // How fast a character is going, over the ground: its navigation agent's, the player's
    // walk, else nothing (it stands).
    static glm::vec3 Velocity(const engine::Object& character);
    // Where a chaser of body radius `reach` heads to touch the player at `player` from `from`:
    // the near side of the player, bodies just touching, so it stops at arm's length rather
    // than walking into the player. Already that close, where it stands.
    static glm::vec3 ContactPoint(const glm::vec3& from, const glm::vec3& player, float reach);
    // Overlap kept at contact, so the bodies still touch and the touch still hurts.
    static constexpr float kContactOverlap = 0.08f;

    // The scene template of the health potion a defeated character may leave.
    static constexpr const char* kHealthPotionTemplate = "HealthPotion";
};

// A character the player's automatic targeting may choose; spells aim at the centre of `col`.
class Target : public GameCharacter {
public:
    engine::Handle<engine::Collider> col;
    bool autoTarget = true;
    // Dying or gone: never chosen again (CombatTargetSystem::TargetFell).
    bool fallen = false;
    // Something to practise on (the dummy): fighting it raises no first-fight warning.
    bool practice = false;
};

}  // namespace quorrin
