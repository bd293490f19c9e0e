#include "game/combat/hitbox.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/combat/game_character.h"
#include "game/core/game_scene.h"

namespace quorrin {

Hitbox& Hitbox::Create(const AttackData<float>& data) {
    engine::Scene& scene = GameScene::Current();
    engine::Object& object = scene.CreateObject("Hitbox");
    object.GetTransform().localPosition = data.position;
    auto& hitbox = object.AddComponent<Hitbox>();
    hitbox.attackPower = data.power;
    hitbox.combatTeam = data.CombatTeam;
    hitbox.isCrit = data.isCrit;
    object.AddComponent<engine::SphereCollider>(data.radius).SetTrigger(true);
    scene.Destroy(object, data.duration);
    return hitbox;
}

void Hitbox::OnTriggerStay(engine::Object& other) {
    // Two characters in the sphere in one step, or a second step in the frame it is
    // destroyed: still only one of them is hurt.
    if (spent_) return;
    auto* physics = GetScene().GetSystem<engine::PhysicsWorld>();
    if (physics && physics->OtherCollider() && physics->OtherCollider()->IsTrigger()) return;
    auto* character = other.GetComponent<GameCharacter>();
    if (!character || character->combatTeam == combatTeam) return;
    auto* damageable = other.GetComponent<IDamageable<float>>();
    if (!damageable) return;
    spent_ = true;
    GetScene().Destroy(GetObject());
    damageable->Damage(attackPower, isCrit);
    Struck();
}

}  // namespace quorrin
