#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace quorrin {

// The village buildings as low-poly models, one per level, each bigger and more dressed up
// than the one before. A model stands on its origin and faces +z (towards the village well).
struct BuildingModels {
    struct Level {
        engine::MeshPtr mesh;
        glm::vec3 footprint{1};                 // the solid box around it (width, height, depth)
        std::vector<glm::vec3> cactusPoints;    // where farm cacti grow, on the model's ground
    };

    // The models of a building kind, level 1 first; empty for a kind without models.
    static const std::vector<Level>& Levels(const std::string& buildingId);
    // The staked-out plot where a building will stand.
    static engine::MeshPtr Plot();
    // The plot's drawn size: the roped square on its posts, and its sign beside the front rope
    // (the sign's foot, then its size).
    static constexpr glm::vec3 PlotRope{4.2f, 0.7f, 4.2f};
    static constexpr glm::vec3 PlotSignAt{1.4f, 0.f, 2.43f};
    static constexpr glm::vec3 PlotSign{0.9f, 1.25f, 0.3f};
};

}  // namespace quorrin
