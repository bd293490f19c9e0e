/*
 * Builds and edits triangle lists on the CPU and generates the basic shapes from them. The
 * generators compute corner points and pass them to AddTriangle, directly or through AddQuad, so
 * each triangle gets its own vertices and a normal taken from its corner order. That order must be
 * counter-clockwise seen from outside, or the normal points inwards. The editing methods end by
 * raising the version, which makes the cached bounding sphere stale; code that writes to the
 * vertices directly has to call MarkChanged itself.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {
std::atomic<std::uint32_t> nextMeshId{1};

// Right-hand rule: a, b, c counter-clockwise to the viewer gives a normal towards the viewer. A
// triangle with next to no area has no usable direction, so it gets straight up instead of a
// division by almost zero.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
}

Vertex V(const glm::vec3& p, const glm::vec4& color, const glm::vec2& uv = glm::vec2(0.f)) {
    Vertex v;
    v.position = p;
    v.color = color;
    v.uv = uv;
    return v;
}

void AddQuad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec4& color) {
    m.AddTriangle(V(a, color, {0, 0}), V(b, color, {1, 0}), V(c, color, {1, 1}));
    m.AddTriangle(V(a, color, {0, 0}), V(c, color, {1, 1}), V(d, color, {0, 1}));
}

// Corner i of a ring around the y axis. The minus on z makes rising i run counter-clockwise seen
// from above: with 8 sides, i = 2 lands on (0, y, -radius). Passing i = sides closes the ring at
// corner 0, give or take rounding.
glm::vec3 Ring(float radius, float y, int i, int sides) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return glm::vec3(0.f);
    glm::vec3 lo = vertices[0].position;
    for (const auto& v : vertices) lo = glm::min(lo, v.position);
    return lo;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return glm::vec3(0.f);
    glm::vec3 hi = vertices[0].position;
    for (const auto& v : vertices) hi = glm::max(hi, v.position);
    return hi;
}

glm::vec4 Mesh::BoundingSphere() const {
    // The versions start at 1 and 0, so the first call computes. The centre is that of the
    // bounding box, so the sphere holds every vertex but need not be the smallest one; a unit cube
    // gives radius 0.866.
    if (sphereVersion_ != version_) {
        glm::vec3 center = (BoundsMin() + BoundsMax()) * 0.5f;
        float radius = 0.f;
        for (const auto& v : vertices) radius = std::max(radius, glm::length(v.position - center));
        sphere_ = glm::vec4(center, radius);
        sphereVersion_ = version_;
    }
    return sphere_;
}

void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    glm::vec3 n = FaceNormal(a.position, b.position, c.position);
    // The list holds copies, so a, b and c may refer into this mesh's own vertices although
    // push_back can move them. Their incoming normals are ignored.
    for (Vertex v : {a, b, c}) {
        v.normal = n;
        vertices.push_back(v);
    }
    MarkChanged();
}

void Mesh::Merge(const Mesh& other, const glm::mat4& transform, const glm::vec4& color) {
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with x doubled,
    // the slope normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform flips the winding; keep faces pointing outwards.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (std::size_t i = 0; i + 2 < other.vertices.size(); i += 3) {
        std::array<Vertex, 3> tri{other.vertices[i], other.vertices[i + 1], other.vertices[i + 2]};
        if (mirrored) std::swap(tri[1], tri[2]);
        for (auto& v : tri) {
            v.position = glm::vec3(transform * glm::vec4(v.position, 1.f));
            v.normal = glm::normalize(normalMatrix * v.normal);
            v.color *= color;
            vertices.push_back(v);
        }
    }
    MarkChanged();
}

void Mesh::SetColor(const glm::vec4& color) {
    for (auto& v : vertices) v.color = color;
    MarkChanged();
}

void Mesh::FlattenNormals() {
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        glm::vec3 n = FaceNormal(vertices[i].position, vertices[i + 1].position, vertices[i + 2].position);
        vertices[i].normal = vertices[i + 1].normal = vertices[i + 2].normal = n;
    }
    MarkChanged();
}

namespace Shapes {

MeshPtr Box(const glm::vec3& size, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    glm::vec3 h = size * 0.5f;
    // Corners 0 to 3 lie on the -z face and 4 to 7 straight across on +z; the quads list them
    // counter-clockwise from outside.
    glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                      {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    AddQuad(*m, p[4], p[5], p[6], p[7], color);  // +z
    AddQuad(*m, p[1], p[0], p[3], p[2], color);  // -z
    AddQuad(*m, p[5], p[1], p[2], p[6], color);  // +x
    AddQuad(*m, p[0], p[4], p[7], p[3], color);  // -x
    AddQuad(*m, p[7], p[6], p[2], p[3], color);  // +y
    AddQuad(*m, p[0], p[1], p[5], p[4], color);  // -y
    return m;
}

MeshPtr Plane(const glm::vec2& size, int subdivisions, const glm::vec4& color) {
    return HeightField(size, std::max(1, subdivisions), [](float, float) { return 0.f; }, color);
}

MeshPtr HeightField(const glm::vec2& size, int cells, const std::function<float(float, float)>& height,
                    const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    cells = std::max(1, cells);
    // Neighbouring cells compute their shared corners separately, so height must return the same
    // value for the same x and z or gaps open. With size.x = 10 and 4 cells, i = 0, 1, 4 gives x =
    // -5, -2.5, 5.
    auto point = [&](int i, int j) {
        float x = (static_cast<float>(i) / cells - 0.5f) * size.x;
        float z = (static_cast<float>(j) / cells - 0.5f) * size.y;
        return glm::vec3(x, height(x, z), z);
    };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            glm::vec3 a = point(i, j + 1), b = point(i + 1, j + 1), c = point(i + 1, j), d = point(i, j);
            glm::vec2 uv0(static_cast<float>(i) / cells, static_cast<float>(j) / cells);
            glm::vec2 du(1.f / cells, 0.f), dv(0.f, 1.f / cells);
            // Alternate the diagonal so the facets do not line up in stripes.
            if ((i + j) % 2 == 0) {
                m->AddTriangle(V(a, color, uv0 + dv), V(b, color, uv0 + du + dv), V(c, color, uv0 + du));
                m->AddTriangle(V(a, color, uv0 + dv), V(c, color, uv0 + du), V(d, color, uv0));
            } else {
                m->AddTriangle(V(a, color, uv0 + dv), V(b, color, uv0 + du + dv), V(d, color, uv0));
                m->AddTriangle(V(b, color, uv0 + du + dv), V(c, color, uv0 + du), V(d, color, uv0));
            }
        }
    return m;
}

MeshPtr Cylinder(float radius, float height, int sides, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    sides = std::max(3, sides);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a0 = Ring(radius, y0, i, sides), b0 = Ring(radius, y0, i + 1, sides);
        glm::vec3 a1 = Ring(radius, y1, i, sides), b1 = Ring(radius, y1, i + 1, sides);
        // Each side adds four triangles, two for the wall and one for each cap. The bottom cap
        // takes b0 before a0 because it is seen from below.
        AddQuad(*m, a0, b0, b1, a1, color);
        m->AddTriangle(V({0, y1, 0}, color), V(a1, color), V(b1, color));
        m->AddTriangle(V({0, y0, 0}, color), V(b0, color), V(a0, color));
    }
    return m;
}

MeshPtr Cone(float radius, float height, int sides, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    sides = std::max(3, sides);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a = Ring(radius, y0, i, sides), b = Ring(radius, y0, i + 1, sides);
        m->AddTriangle(V(a, color), V(b, color), V({0, y1, 0}, color));
        m->AddTriangle(V({0, y0, 0}, color), V(b, color), V(a, color));
    }
    return m;
}

MeshPtr Sphere(float radius, int subdivisions, const glm::vec4& color) {
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<glm::vec3> pts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : pts) p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each pass splits a face into four, so the clamp at 4 caps the mesh at 20 * 256 = 5120 faces.
    for (int s = 0; s < std::clamp(subdivisions, 0, 4); ++s) {
        std::map<std::pair<int, int>, int> middle;
        // Two faces share an edge and name its ends in opposite order. Sorting the pair lets the
        // second face find the midpoint the first one made; normalising lifts that point onto the
        // unit sphere.
        auto mid = [&](int a, int b) {
            auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end()) return it->second;
            pts.push_back(glm::normalize(pts[a] + pts[b]));
            return middle[key] = static_cast<int>(pts.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (auto& f : faces) {
            int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces.swap(next);
    }
    auto m = std::make_shared<Mesh>();
    auto uvOf = [](const glm::vec3& p) {
        // Needs unit points, so it is given them before the scaling by radius. u is 0.5 towards +z
        // and 0.75 towards +x; v runs from 0 at the top to 1 at the bottom.
        return glm::vec2(0.5f + std::atan2(p.x, p.z) / glm::two_pi<float>(), 0.5f - std::asin(p.y) / glm::pi<float>());
    };
    for (auto& f : faces)
        m->AddTriangle(V(pts[f[0]] * radius, color, uvOf(pts[f[0]])), V(pts[f[1]] * radius, color, uvOf(pts[f[1]])),
                       V(pts[f[2]] * radius, color, uvOf(pts[f[2]])));
    return m;
}

MeshPtr Capsule(float radius, float height, int sides, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    sides = std::max(3, sides);
    const int rings = 3;  // per cap
    // Half the length of the straight part: radius 0.5 and height 2 leave 0.5. Below a height of
    // two radii it is 0, and the result is a full ball, taller than the height asked for.
    float half = std::max(0.f, height * 0.5f - radius);
    auto point = [&](int ring, int i) {
        // ring 0 = top pole .. rings = top equator, rings+1 = bottom equator .. 2*rings+1 = bottom pole
        bool top = ring <= rings;
        // The equator is counted twice, once for each end of the straight part, so indices past it
        // step back by one. Ring 1 is then at latitude 60 degrees, rings 3 and 4 both at 0, and
        // ring 5 at -30.
        int r = top ? ring : ring - 1;
        float phi = glm::half_pi<float>() * (1.f - static_cast<float>(r) / rings);  // latitude
        if (!top) phi = -glm::half_pi<float>() * (static_cast<float>(r - rings) / rings);
        float y = radius * std::sin(phi) + (top ? half : -half);
        return Ring(radius * std::cos(phi), y, i, sides);
    };
    for (int ring = 0; ring <= 2 * rings; ++ring)
        for (int i = 0; i < sides; ++i) {
            // At the poles two of the four corners coincide, so those rows take one triangle per
            // side instead of a quad.
            glm::vec3 a = point(ring, i), b = point(ring, i + 1), c = point(ring + 1, i + 1), d = point(ring + 1, i);
            if (ring == 0)
                m->AddTriangle(V(a, color), V(d, color), V(c, color));
            else if (ring == 2 * rings)
                m->AddTriangle(V(a, color), V(c, color), V(b, color));
            else
                AddQuad(*m, d, c, b, a, color);
        }
    return m;
}

MeshPtr Quad(const glm::vec2& size, const glm::vec4& color) {
    auto m = std::make_shared<Mesh>();
    glm::vec2 h = size * 0.5f;
    AddQuad(*m, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, color);
    return m;
}

}  // namespace Shapes

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::vec3& position, const glm::vec3& eulerDegrees,
                              const glm::vec3& scale, const glm::vec4& color) {
    glm::quat rotation(glm::radians(eulerDegrees));
    // Applied right to left: scale, rotate, then move. GLM's quaternion from Euler angles turns
    // about x first, then y, then z.
    glm::mat4 t = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.f), scale);
    mesh_.Merge(part, t, color);
    return *this;
}

MeshPtr MeshBuilder::Build() const {
    // A fresh mesh gets its own id, where copying mesh_ whole would repeat that one's id. The
    // builder keeps its parts, so later Add calls leave this result alone.
    auto m = std::make_shared<Mesh>();
    m->vertices = mesh_.vertices;
    return m;
}

}  // namespace engine
