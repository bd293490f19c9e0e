#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/combat/combat_content.h"

namespace quorrin {

// The five spell templates of the scene's template library, each with its own look: a
// blazing fireball, a tumbling bone, a smouldering meteor, a spinning star and a green thorn.
class SpellLooks {
public:
    static void Register(engine::Scene& scene, const SpellBook& book);
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, const SpellTemplate& spell);
};

}  // namespace quorrin
