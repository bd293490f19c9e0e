#pragma once
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};  // half the size

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
};

}  // namespace engine
