/*
 * Turns short calls from game code into animator parameters. PlayerAnimation is static and speaks
 * for the one player in the scene, while CharacterAnimation is a plain component on the figure it
 * animates. Both use two kinds of switch: a trigger, sent by Fire for a moment such as a hit, and
 * a lasting value, such as riding or a walking speed, which is set again when it changes.
 */
#pragma once
#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The player's animation switches. Each sets one named parameter of the model's animator;
// the names are the contract with the model's motion clips.
class PlayerAnimation : public SceneSingleton<PlayerAnimation> {
public:
    // Hashed at compile time from the text, which has to match the parameter names given to the
    // clips in AddFigureClips letter for letter; a renamed clip parameter needs the same change
    // here.
    static constexpr int Riding = engine::Animator::StringToHash("Riding");
    static constexpr int Skill = engine::Animator::StringToHash("Skill");
    static constexpr int Death = engine::Animator::StringToHash("Death");
    static constexpr int Stun = engine::Animator::StringToHash("Stun");
    static constexpr int Damage = engine::Animator::StringToHash("Damage");
    static constexpr int Attack = engine::Animator::StringToHash("Attack");
    static constexpr int Moving = engine::Animator::StringToHash("Moving");
    // Not called Spin, since a class cannot have a field and a method of one name.
    static constexpr int SpinHash = engine::Animator::StringToHash("Spin");
    static constexpr int Idle = engine::Animator::StringToHash("Idle");

    engine::Handle<engine::Animator> anim;

    static void SetMoving(bool moving) { Set(Moving, moving); }
    static void AttackAni() { Fire(Attack); }
    static void DeathAni() { Fire(Death); }
    static void RideAni() { Set(Riding, true); }
    static void DismountAni() { Set(Riding, false); }
    // The spin, with a smile on the face.
    static void Spin();
    static void IdleAni() { Fire(Idle); }
    static void DamageAni() { Fire(Damage); }
    static void StunAni() { Fire(Stun); }
    static void SkillAni() { Fire(Skill); }

protected:
    void SetUp() override;

private:
    static void Set(int id, bool value);
    static void Fire(int id);
};

// The shared switches of the bosses and their minions.
class CharacterAnimation : public engine::Component {
public:
    static constexpr int DieId = engine::Animator::StringToHash("Die");
    static constexpr int CastSpellId = engine::Animator::StringToHash("CastSpell");
    static constexpr int TakeDamage = engine::Animator::StringToHash("TakeDamage");
    // The parameter takes a float, unlike the triggers around it.
    static constexpr int Speed = engine::Animator::StringToHash("MoveSpeed");
    static constexpr int AttackId = engine::Animator::StringToHash("Attack");

    engine::Handle<engine::Animator> animator;

    void Die() { Fire(DieId); }
    void Hurt() { Fire(TakeDamage); }
    void Attack() { Fire(AttackId); }
    void CastSpell() { Fire(CastSpellId); }
    void MoveSpeed(float value);

    void Awake() override;

private:
    void Fire(int id);
};

}  // namespace quorrin
