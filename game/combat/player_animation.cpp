/*
 * Passes each switch on to an animator: the player's static calls go through the current instance,
 * a character's through its own handle, and a call is dropped while that handle is empty.
 */
#include "game/combat/player_animation.h"

#include "game/combat/facial_expression.h"

namespace quorrin {

void PlayerAnimation::SetUp() {
    if (!anim) anim = GetObject().GetComponent<engine::Animator>();
}

void PlayerAnimation::Set(int id, bool value) {
    if (auto* a = Instance().anim.Get()) a->SetBool(id, value);
}

void PlayerAnimation::Fire(int id) {
    if (auto* a = Instance().anim.Get()) a->SetTrigger(id);
}

void PlayerAnimation::Spin() {
    Fire(SpinHash);
    // The smile is optional: without a FacialExpression on the same object the spin still plays.
    if (auto* face = Instance().GetObject().GetComponent<FacialExpression>()) face->BeHappy(2.f);
}

void CharacterAnimation::Awake() {
    if (!animator) animator = GetObject().GetComponent<engine::Animator>();
}

void CharacterAnimation::MoveSpeed(float value) {
    if (auto* a = animator.Get()) a->SetFloat(Speed, value);
}

void CharacterAnimation::Fire(int id) {
    if (auto* a = animator.Get()) a->SetTrigger(id);
}

}  // namespace quorrin
