/*
 * Assembles the game object of an ordinary enemy from its EnemyKind. Register stores a factory
 * under the kind's template name, and each instantiation runs Build, which starts from BuildBody
 * and adds the aggro zone, the behaviour components and the figure. BuildBody stands apart because
 * goblins use the same body with other behaviour on top.
 */
#include "game/enemies/enemy_template.h"

#include <algorithm>
#include <memory>

#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "game/core/layers.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_animation.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_figure.h"

namespace quorrin {

void EnemyTemplate::Register(engine::Scene& scene, const EnemyKind& kind) {
    // The kind is captured by value, because the factory runs long after the caller's reference
    // may have gone.
    scene.Templates().Register(kind.TemplateName(), [kind](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return Build(s, parent, kind);
    });
}

EnemyTemplate::Body EnemyTemplate::BuildBody(engine::Scene& scene, engine::Object* parent, const EnemyKind& kind) {
    auto& object = scene.CreateObject(kind.displayName, parent);
    object.layer = CharacterLayer;
    auto& capsule = object.AddComponent<engine::CapsuleCollider>(kind.bodyRadius, kind.bodyHeight);
    // Lifts the capsule by half its height so that its bottom sits at the object's origin: a
    // height of 1.6 puts the centre at 0.8.
    capsule.SetCenter({0, kind.bodyHeight / 2, 0});
    object.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& agent = object.AddComponent<engine::NavAgent>();
    agent.SetSpeed(kind.speed);
    agent.SetRadius(kind.bodyRadius);
    agent.SetHeight(kind.bodyHeight);
    // Four times the speed means full pace in a quarter of a second, whatever the kind: speed 3
    // gets acceleration 12.
    agent.SetAcceleration(kind.speed * 4);
    agent.stoppingDistance = kind.stoppingDistance;
    agent.angularSpeed = 360;
    return {object, capsule, agent};
}

engine::Object& EnemyTemplate::Build(engine::Scene& scene, engine::Object* parent, const EnemyKind& kind) {
    // Body holds references, so these names stand for the scene's own components and their
    // addresses can be kept in the enemy below.
    auto [object, body, agent] = BuildBody(scene, parent, kind);

    // The zone sits on a child object so that it can have its own layer, apart from the body's. As
    // a trigger it reports overlaps without blocking movement.
    auto& aggro = scene.CreateObject("Aggro", &object);
    aggro.layer = AggroLayer;
    auto& zone = aggro.AddComponent<engine::SphereCollider>(kind.aggroRadius);
    zone.SetTrigger(true);

    auto& enemy = object.AddComponent<Enemy>();
    enemy.combatTeam = CombatTeam::Enemy;
    enemy.col = &body;
    enemy.bodyCollider = &body;
    enemy.aggroTrigger = &zone;
    enemy.navAgent = &agent;
    enemy.attackBehavior = kind.ranged ? Enemy::AttackBehavior::Ranged : Enemy::AttackBehavior::Melee;
    enemy.rangedAttackCooldown = kind.rangedAttackCooldown;
    enemy.lootToDrop = kind.loot;
    enemy.dropChance = kind.dropChance;
    enemy.kindId = kind.id;
    aggro.AddComponent<AggroTrigger>().enemy = &enemy;

    auto& combat = object.AddComponent<EnemyCombat>();
    combat.life.SetMax(kind.maxHealth);
    // Tall kinds push the bar up, and short ones keep the common minimum. With a body height of
    // 1.6 the bar is at 1.95 or at kBarHeight, whichever is higher, and the numbers appear 0.9
    // above it.
    combat.barHeight = std::max(EnemyCombat::kBarHeight, kind.bodyHeight + 0.35f);
    combat.looks.numberHeight = combat.barHeight + 0.9f;
    combat.looks.burstHeight = kind.bodyHeight * 0.55f;
    combat.looks.critBurstHeight = kind.bodyHeight * 0.75f;
    combat.attackPower = kind.attackPower;
    combat.stats.id = kind.id;
    combat.stats.displayName = kind.displayName;

    EnemyFigure::Built figure = EnemyFigure::Build(scene, object, kind);
    // The animator belongs to the model, not to the enemy's root object, so the figure must be
    // built first and must supply a model.
    object.AddComponent<EnemyAnimation>().anim = figure.model->GetComponent<engine::Animator>();
    EnemyEffects::AddTo(object, figure.renderers);
    return object;
}

}  // namespace quorrin
