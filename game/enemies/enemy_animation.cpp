/*
 * Turns a creature's state changes into animator parameters, and briefly swaps its materials for a
 * shared glowing white when a hit lands. Walking and aggression are flags that stay until set
 * again, while a hit, an attack and a death are one-shot triggers. The flash runs as a routine
 * that holds the original materials until it ends.
 */
#include "game/enemies/enemy_animation.h"

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace quorrin {

void EnemyAnimation::SetAgressive(bool aggressive) {
    if (anim) anim->SetBool(Aggressive, aggressive);
}
void EnemyAnimation::PlayWalk() {
    if (anim) anim->SetBool(Walking, true);
}
void EnemyAnimation::PlayIdle() {
    if (anim) anim->SetBool(Walking, false);
}
void EnemyAnimation::GetHit() {
    if (anim) anim->SetTrigger(Hit);
}
void EnemyAnimation::Die() {
    if (!anim) return;
    anim->SetBool(Walking, false);
    anim->SetTrigger(DieHash);
}
void EnemyAnimation::Attack() {
    if (anim) anim->SetTrigger(AttackHash);
}

namespace {
engine::MaterialPtr FlashMaterial() {
    // Built on the first call and shared from then on, so creatures flash without a white material
    // of their own.
    static auto flash = [] {
        auto m = std::make_shared<engine::Material>(glm::vec4(1.f));
        m->emission = glm::vec4(0.85f, 0.82f, 0.78f, 0);
        return m;
    }();
    return flash;
}
}  // namespace

EnemyEffects& EnemyEffects::AddTo(engine::Object& object, const std::vector<engine::MeshRenderer*>& figureRenderers) {
    auto& effects = object.AddComponent<EnemyEffects>();
    effects.flashBright = FlashMaterial();
    for (auto* r : figureRenderers) effects.renderers.emplace_back(r);
    return effects;
}

void EnemyEffects::Hit() {
    // A second hit during the flash is dropped: HitShader would otherwise remember the white
    // material as a part's own and put that back at the end.
    if (playingHit_ || renderers.empty() || !flashBright) return;
    StartRoutine(HitShader());
}

engine::Routine EnemyEffects::HitShader() {
    playingHit_ = true;
    // Every part of a figure shares one painted material, so the first one's is everyone's.
    engine::MaterialPtr remembered = renderers.front() ? renderers.front()->SharedMaterial() : nullptr;
    std::vector<engine::MaterialPtr> own;
    for (auto& r : renderers) own.push_back(r ? r->SharedMaterial() : nullptr);
    for (auto& r : renderers)
        if (r) r->SetSharedMaterial(flashBright);
    co_await engine::WaitForSeconds(kFlashTime);
    // The glowing eyes keep their own material, so each part gets its own back.
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (renderers[i]) renderers[i]->SetSharedMaterial(own[i] ? own[i] : remembered);
    playingHit_ = false;
}

}  // namespace quorrin
