#pragma once
#include "engine/core/scene.h"
#include "game/enemies/enemy_kind.h"

namespace engine {
class CapsuleCollider;
class NavAgent;
}  // namespace engine

namespace quorrin {

// Registers one scene template per enemy kind (EnemyKind::TemplateName): the creature with its
// body, aggro zone, navigation agent, figure and the four parts of its behaviour.
class EnemyTemplate {
public:
    static void Register(engine::Scene& scene, const EnemyKind& kind);
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, const EnemyKind& kind);

    // What every kind walks in, the goblins too: the object on the character layer, its
    // kinematic capsule and its navigation agent, sized and paced by the kind.
    struct Body {
        engine::Object& object;
        engine::CapsuleCollider& capsule;
        engine::NavAgent& agent;
    };
    static Body BuildBody(engine::Scene& scene, engine::Object* parent, const EnemyKind& kind);
};

}  // namespace quorrin
