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
};

}  // namespace quorrin
