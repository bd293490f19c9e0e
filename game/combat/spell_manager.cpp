/*
 * Creates spells from named templates and sets what differs from cast to cast: start, aim, team,
 * damage and critical hit. The public makers go through CreateSpell, and the aim may then be
 * shifted, by SpellAttack::Lead or directly, before the spell's Start turns it into a fixed
 * direction. The player's spells take their strength from the combat stats, while the enemy kinds
 * keep the power their template gave them. The super is made in answer to SuperAttack::OnCast.
 */
#include "game/combat/spell_manager.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/combat/combat_effects.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/combat/super_attack.h"

namespace quorrin {

namespace {
constexpr float kSuperPower = 4.f;  // times the player's damage, and times its crit chance

const CombatStats& PlayerStats() { return PlayerCombat::Instance().combatStats(); }

}  // namespace

void SpellManager::Start() {
    onCast_ = SuperAttack::OnCast.Connect([] { CreatePlayerSuper(); });
}

// The spell starts at the owner's position and becomes a child of the manager's object, not of the
// owner. Position and target must both be set before a caller uses Lead, which computes the
// meeting point from them.
SpellAttack& SpellManager::CreateSpell(const GameCharacter& owner, const glm::vec3& newTarget, const std::string& spell) {
    SpellManager& self = Instance();
    engine::Scene& scene = self.GetScene();
    engine::Object& object = scene.Instantiate(spell, &self.GetObject());
    object.GetTransform().SetPosition(owner.GetTransform().Position());
    auto* attack = object.GetComponent<SpellAttack>();
    // The template library is looked up by name, so a name registered for some other kind of
    // object is caught here instead of failing at the first use of `attack`.
    if (!attack) throw InvalidOperation("The spell template " + spell + " makes no SpellAttack");
    attack->target = newTarget;
    attack->combatTeam = owner.combatTeam;
    return *attack;
}

SpellAttack& SpellManager::CreatePlayerFireSpell(const GameCharacter& owner, const glm::vec3& newTarget) {
    SpellAttack& spell = CreateSpell(owner, newTarget, Instance().fireSpellPrefab);
    const CombatStats& stats = PlayerStats();
    // With a chance of 0.2, a draw of 0.15 is critical and one of 0.2 is not.
    spell.isCrit = Instance().GetScene().GetRandom().Value() < CombatStatsCalculator::CritChance(stats.critChanceLevel);
    spell.attackPower = CombatStatsCalculator::Damage(stats.damageLevel);
    return spell;
}

SpellAttack& SpellManager::CreatePlayerFireSpell(const GameCharacter& owner, const Target& target) {
    // The centre of the collider's bounds is preferred to the transform's position, which serves
    // when the target has no collider.
    const glm::vec3 aim = target.col ? target.col->WorldBounds().center : target.GetTransform().Position();
    SpellAttack& spell = CreatePlayerFireSpell(owner, aim);
    spell.Lead(GameCharacter::Velocity(target.GetObject()));
    return spell;
}

void SpellManager::LeadAtPlayer(SpellAttack& spell) {
    engine::Random& random = Instance().GetScene().GetRandom();
    // The share runs from 0.5 for a draw of 0 up to 1 for a draw of 1, so the spell allows for at
    // least half of the player's movement.
    const float share = kLeastLead + (1 - kLeastLead) * random.Value();
    spell.Lead(PlayerController::Instance().Velocity() * share);
    // Crossing with the up axis gives a horizontal direction at right angles to the flight. A
    // vertical shot has none, and normalizing its zero vector would spoil the target, hence the
    // length check. A draw of 0.5 gives no miss, 0 and 1 give the full 0.6 to one side or the
    // other.
    glm::vec3 across = glm::cross(spell.target - spell.GetTransform().Position(), glm::vec3(0, 1, 0));
    if (glm::length(across) > 1e-6f) spell.target += glm::normalize(across) * (kMostMiss * (2 * random.Value() - 1));
}

SpellAttack& SpellManager::CreateBoneAttack(const GameCharacter& owner, const glm::vec3& newTarget) {
    return CreateSpell(owner, newTarget, Instance().boneSpell);
}

SpellAttack& SpellManager::CreateThornAttack(const GameCharacter& owner, const glm::vec3& newTarget) {
    return CreateSpell(owner, newTarget, Instance().thornSpell);
}

SpellAttack& SpellManager::CreateMeteor(const GameCharacter& owner, const glm::vec3& newTarget) {
    return CreateSpell(owner, newTarget, Instance().meteor);
}

void SpellManager::CreatePlayerSuper() {
    Target* target = CombatTargetSystem::CurrentTarget();
    if (!target) return;
    PlayerController& player = PlayerController::Instance();
    const glm::vec3 from = PlayerController::Position();
    CombatEffects::Request(CombatEffects::Kind::SpellBlast, from);
    const CombatStats& stats = PlayerStats();
    const float crit = CombatStatsCalculator::CritChance(stats.critChanceLevel);
    const float damage = CombatStatsCalculator::Damage(stats.damageLevel);
    engine::Random& random = Instance().GetScene().GetRandom();
    const glm::vec3 velocity = GameCharacter::Velocity(target->GetObject());
    // The three aim points lie one unit apart across the line from player to target, the middle
    // one on the target. If the target is straight above or at the player's position, `side` is
    // zero and the three share one aim.
    for (int k = -1; k <= 1; ++k) {
        glm::vec3 at = target->GetTransform().Position();
        glm::vec3 side = glm::cross(at - from, glm::vec3(0, 1, 0));
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(0.f);
        float draw = random.Value();
        SpellAttack& spell = CreateSpell(player, at + static_cast<float>(k) * side, Instance().superSpell);
        spell.Lead(velocity);
        // Each spell has its own draw, so one may be critical and the next not; a chance of 0.1
        // becomes 0.4 here.
        spell.isCrit = draw < kSuperPower * crit;
        spell.attackPower = kSuperPower * damage;
    }
}

}  // namespace quorrin
