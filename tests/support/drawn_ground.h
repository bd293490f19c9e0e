#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace testing_support {

// The ground as the player sees it: the triangles drawn for the sand and the dunes, read from
// their renderers (not from any body), so a walk can be checked against what is on screen.
class DrawnGround {
public:
    explicit DrawnGround(engine::Scene& scene) {
        for (const auto& object : scene.Objects()) {
            if (object->Name() != "Ground" && object->Name() != "Dune") continue;
            auto* renderer = object->GetComponent<engine::MeshRenderer>();
            if (!renderer || !renderer->mesh) continue;
            const glm::mat4 world = object->GetTransform().WorldMatrix();
            for (const auto& v : renderer->mesh->vertices) points_.push_back(glm::vec3(world * glm::vec4(v.position, 1.f)));
        }
    }

    // The highest drawn surface over (x, z).
    std::optional<float> HeightAt(float x, float z) const {
        std::optional<float> best;
        for (std::size_t i = 0; i + 2 < points_.size(); i += 3) {
            const glm::vec3 &a = points_[i], &b = points_[i + 1], &c = points_[i + 2];
            if (x < std::min({a.x, b.x, c.x}) || x > std::max({a.x, b.x, c.x}) || z < std::min({a.z, b.z, c.z}) ||
                z > std::max({a.z, b.z, c.z}))
                continue;
            const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            if (std::abs(d) < 1e-9f) continue;
            const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
            const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
            const float w = 1 - u - v;
            if (u < -1e-5f || v < -1e-5f || w < -1e-5f) continue;
            const float y = u * a.y + v * b.y + w * c.y;
            if (!best || y > *best) best = y;
        }
        return best;
    }

private:
    std::vector<glm::vec3> points_;
};

}  // namespace testing_support
