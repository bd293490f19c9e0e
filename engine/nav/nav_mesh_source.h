#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

enum class NavRole { Ground, Obstacle };

// Marks its object as part of the navigation mesh built from the scene
// (Navigation::BuildFromScene): ground or obstacle. The shape is the explicit triangles when
// given (in the object's local space), otherwise the box around each collider on the object.
class NavMeshSource : public Component {
public:
    explicit NavMeshSource(NavRole role = NavRole::Ground, int area = 0) : role(role), area(area) {}

    void SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
        vertices_ = std::move(vertices);
        indices_ = std::move(indices);
    }
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    NavRole role;
    int area;  // navigation area of ground, 0..15

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
