#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "game/combat/game_character.h"
#include "game/combat/spell_attack.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// Makes every spell in the game, the player's and the enemies', from five templates.
class SpellManager : public SceneSingleton<SpellManager> {
public:
    // Names of the spell templates in the scene's template library.
    std::string fireSpellPrefab = "FireSpell";
    std::string boneSpell = "BoneSpell";
    std::string meteor = "Meteor";
    std::string superSpell = "SuperSpell";
    std::string thornSpell = "ThornSpell";

    static SpellAttack& CreateSpell(const GameCharacter& owner, const glm::vec3& newTarget, const std::string& spell);
    static SpellAttack& CreatePlayerFireSpell(const GameCharacter& owner, const glm::vec3& newTarget);
    // The player's fire spell at a fighter, led to where it will be.
    static SpellAttack& CreatePlayerFireSpell(const GameCharacter& owner, const Target& target);
    static SpellAttack& CreateBoneAttack(const GameCharacter& owner, const glm::vec3& newTarget);
    static SpellAttack& CreateThornAttack(const GameCharacter& owner, const glm::vec3& newTarget);
    static SpellAttack& CreateMeteor(const GameCharacter& owner, const glm::vec3& newTarget);
    // An enemy's spell aimed at the player leads the player's walk, but not perfectly: a
    // share of the lead and a small sideways miss are drawn, so moving can still dodge it.
    static void LeadAtPlayer(SpellAttack& spell);
    static constexpr float kLeastLead = 0.5f, kMostMiss = 0.6f;
    // Three strong spells in a fan at the current combat target, when there is one.
    static void CreatePlayerSuper();

    void Start() override;

private:
    engine::Connection onCast_;
};

}  // namespace quorrin
