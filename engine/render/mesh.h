#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec4 color{1.f};
    glm::vec2 uv{0.f};
};

// Triangle list kept on the CPU; the renderer uploads it again whenever `version` changes.
// Shapes are flat shaded: every triangle has its own three vertices with the face normal.
class Mesh {
public:
    Mesh();

    std::vector<Vertex> vertices;  // three per triangle
    std::uint32_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

    std::size_t TriangleCount() const { return vertices.size() / 3; }
    // Local-space bounds; empty meshes report a zero box at the origin.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    // A sphere around every vertex (centre in xyz, radius in w), cached until the mesh changes.
    glm::vec4 BoundingSphere() const;

    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Appends `other` moved by `transform`, tinted by `color` (multiplies vertex colours).
    void Merge(const Mesh& other, const glm::mat4& transform = glm::mat4(1.f),
               const glm::vec4& color = glm::vec4(1.f));
    void SetColor(const glm::vec4& color);
    // Recomputes every normal from its triangle (flat shading).
    void FlattenNormals();

private:
    std::uint32_t id_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t sphereVersion_ = 0;
    mutable glm::vec4 sphere_{0.f};
};

using MeshPtr = std::shared_ptr<Mesh>;

// Low-poly primitives, centred on the origin, y up, unit-ish sizes scaled by the arguments.
namespace Shapes {
MeshPtr Box(const glm::vec3& size = glm::vec3(1.f), const glm::vec4& color = glm::vec4(1.f));
MeshPtr Plane(const glm::vec2& size = glm::vec2(10.f), int subdivisions = 1,
              const glm::vec4& color = glm::vec4(1.f));
// Base at y = -height/2, top at +height/2.
MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int sides = 8, const glm::vec4& color = glm::vec4(1.f));
MeshPtr Cone(float radius = 0.5f, float height = 1.f, int sides = 8, const glm::vec4& color = glm::vec4(1.f));
// An icosphere: 0 subdivisions is 20 faces, 1 is 80.
MeshPtr Sphere(float radius = 0.5f, int subdivisions = 1, const glm::vec4& color = glm::vec4(1.f));
// Total height includes both caps.
MeshPtr Capsule(float radius = 0.5f, float height = 2.f, int sides = 8, const glm::vec4& color = glm::vec4(1.f));
// A plane whose heights come from `height(x, z)`; for dunes and rolling ground.
MeshPtr HeightField(const glm::vec2& size, int cells, const std::function<float(float x, float z)>& height,
                    const glm::vec4& color = glm::vec4(1.f));
// A square facing +z, for sprites and particles.
MeshPtr Quad(const glm::vec2& size = glm::vec2(1.f), const glm::vec4& color = glm::vec4(1.f));
}  // namespace Shapes

// Composite shapes: merge transformed primitives into one mesh (one draw for the whole shape).
class MeshBuilder {
public:
    MeshBuilder& Add(const Mesh& part, const glm::vec3& position = glm::vec3(0.f),
                     const glm::vec3& eulerDegrees = glm::vec3(0.f), const glm::vec3& scale = glm::vec3(1.f),
                     const glm::vec4& color = glm::vec4(1.f));
    MeshBuilder& Add(const MeshPtr& part, const glm::vec3& position = glm::vec3(0.f),
                     const glm::vec3& eulerDegrees = glm::vec3(0.f), const glm::vec3& scale = glm::vec3(1.f),
                     const glm::vec4& color = glm::vec4(1.f)) {
        return Add(*part, position, eulerDegrees, scale, color);
    }
    MeshPtr Build() const;

private:
    Mesh mesh_;
};

}  // namespace engine
