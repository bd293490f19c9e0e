#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/enemy_kind.h"

namespace quorrin {

// The low-poly look of each enemy kind, built in code under `parent`, with the motions its
// animator plays: a walk, an attack, a flinch when hit and a fall at death.
class EnemyFigure {
public:
    struct Built {
        engine::Object* model = nullptr;
        std::vector<engine::MeshRenderer*> renderers;
    };
    static Built Build(engine::Scene& scene, engine::Object& parent, const EnemyKind& kind);
};

}  // namespace quorrin
