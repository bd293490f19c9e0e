#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace quorrin {

// Sets the creature's named animation parameters; the figure's clips do the moving.
class EnemyAnimation : public engine::Component {
public:
    static constexpr int Aggressive = engine::Animator::StringToHash("Aggressive");
    static constexpr int Walking = engine::Animator::StringToHash("Walking");
    static constexpr int Hit = engine::Animator::StringToHash("GetHit");
    static constexpr int DieHash = engine::Animator::StringToHash("Die");
    // The strike of a bite, a sting or a loosed bone.
    static constexpr int AttackHash = engine::Animator::StringToHash("Attack");

    engine::Handle<engine::Animator> anim;

    void SetAgressive(bool aggressive);
    void PlayWalk();
    void PlayIdle();
    void GetHit();
    void Die();
    void Attack();
};

// The white flash of a hit.
class EnemyEffects : public engine::Component {
public:
    static constexpr float kFlashTime = 0.2f;

    engine::MaterialPtr flashBright;
    std::vector<engine::Handle<engine::MeshRenderer>> renderers;
    bool playingHit_ = false;

    // The flash on `object`, lighting up the figure's `figureRenderers` with the shared white.
    static EnemyEffects& AddTo(engine::Object& object, const std::vector<engine::MeshRenderer*>& figureRenderers);
    void Hit();

private:
    engine::Routine HitShader();
};

}  // namespace quorrin
