#pragma once
#include "engine/core/scene.h"
#include "game/enemies/enemy_kind.h"

namespace quorrin {

// Registers one scene template per enemy kind (EnemyKind::TemplateName): the creature with its
// body, aggro zone, navigation agent, figure and the four parts of its behaviour.
class EnemyTemplate {
public:
    static void Register(engine::Scene& scene, const EnemyKind& kind);
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, const EnemyKind& kind);
};

}  // namespace quorrin
