#pragma once
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "game/core/world_layout.h"

namespace quorrin {

// Builds the static desert of a layout: ground, dunes, rocks, cacti and the village's houses,
// palms and well, with their solid volumes; the ground is marked as the walking map's ground
// and the props' solids stand on the obstacle layer.
class DesertBuilder {
public:
    DesertBuilder(engine::Scene& scene, const WorldLayout& layout) : scene_(scene), layout_(layout) {}

    engine::Object& Build();

private:
    engine::Object& Prop(engine::Object& parent, const char* name, const engine::MeshPtr& mesh, glm::vec3 position,
                         float turn, glm::vec3 scale = glm::vec3(1.f));
    void DrawnObstacle(engine::Object& prop, const engine::Mesh& mesh);
    void Obstacle(engine::Object& prop, glm::vec3 size, glm::vec3 center);
    void Ground(engine::Object& root);
    void Village(engine::Object& root);
    void Wilds(engine::Object& root);
    glm::vec3 OnSurface(glm::vec3 at) const;

    engine::Scene& scene_;
    const WorldLayout& layout_;
};

}  // namespace quorrin
