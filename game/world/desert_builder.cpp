#include "game/world/desert_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/layers.h"
#include "game/core/see_through.h"
#include "game/world/desert_props.h"

namespace quorrin {

namespace {
// One white material serves the ground and every prop, since the colours are given to the meshes;
// changing it for one would change them all.
engine::MaterialPtr Lit() {
    static auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    return material;
}

// The triangles of a drawn mesh, for a body and a walking map of exactly its shape.
struct Triangles {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
};
// Each triangle is wound to face the way its drawn normal does, since bodies and walking maps
// tell a surface's outside by its winding.
Triangles TrianglesOf(const engine::Mesh& mesh) {
    Triangles t;
    t.vertices.reserve(mesh.vertices.size());
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const auto &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &c = mesh.vertices[i + 2];
        const bool flipped = glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal) < 0;
        const int first = static_cast<int>(t.vertices.size());
        t.vertices.insert(t.vertices.end(), {a.position, b.position, c.position});
        t.indices.insert(t.indices.end(), {first, flipped ? first + 2 : first + 1, flipped ? first + 1 : first + 2});
    }
    return t;
}

// The drawn surface holds: a body of the mesh's own triangles, walked on by characters and
// by the walking map alike.
void Surface(engine::Object& object, const engine::Mesh& mesh) {
    Triangles t = TrianglesOf(mesh);
    object.AddComponent<engine::MeshCollider>(t.vertices, t.indices);
    object.AddComponent<engine::NavMeshSource>(engine::NavRole::Ground).SetTriangles(std::move(t.vertices),
                                                                                   std::move(t.indices));
}

// Gentle ripples so the sand never looks like a flat sheet; zero around the village.
float SandHeight(float x, float z, float villageRadius) {
    float d = std::sqrt(x * x + z * z);
    // The ripples fade in over 20 units: with a village radius of 30, a point 40 out gets half
    // their height. At full strength they stay within 0.35 + 0.2 = 0.55 of zero.
    float away = std::clamp((d - villageRadius) / 20.f, 0.f, 1.f);
    return away * (0.35f * std::sin(x * 0.09f) * std::cos(z * 0.07f) + 0.2f * std::sin((x + z) * 0.05f));
}
}  // namespace

engine::Object& DesertBuilder::Build() {
    auto& root = scene_.CreateObject("Desert");
    Ground(root);
    Village(root);
    Wilds(root);
    return root;
}

engine::Object& DesertBuilder::Prop(engine::Object& parent, const char* name, const engine::MeshPtr& mesh,
                                    glm::vec3 position, float turn, glm::vec3 scale) {
    auto& prop = scene_.CreateObject(name, &parent);
    auto& t = prop.GetTransform();
    t.localPosition = position;
    t.SetLocalEulerAngles({0, turn, 0});
    t.localScale = scale;
    prop.layer = ObstacleLayer;
    prop.isStatic = true;
    prop.AddComponent<engine::MeshRenderer>(mesh, Lit());
    return prop;
}

void DesertBuilder::Obstacle(engine::Object& prop, glm::vec3 size, glm::vec3 center) {
    auto& box = prop.AddComponent<engine::BoxCollider>(size);
    box.SetCenter(center);
}

// A solid box round everything drawn (a rock's second lobe).
void DesertBuilder::DrawnObstacle(engine::Object& prop, const engine::Mesh& mesh) {
    const glm::vec3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
    Obstacle(prop, high - low, (low + high) * 0.5f);
}

void DesertBuilder::Ground(engine::Object& root) {
    const float size = layout_.groundSize;
    const float village = layout_.villageRadius;
    auto& ground = scene_.CreateObject("Ground", &root);
    ground.layer = GroundLayer;
    ground.isStatic = true;
    auto mesh = engine::Shapes::HeightField({size, size}, 96, [village](float x, float z) { return SandHeight(x, z, village); },
                                            layout_.groundColour);
    auto& renderer = ground.AddComponent<engine::MeshRenderer>(mesh, Lit());
    renderer.castShadows = false;
    Surface(ground, *mesh);
    // A floor under the lowest ripple, so that nothing that slips below the sand falls forever.
    auto& floor = ground.AddComponent<engine::BoxCollider>(glm::vec3(size, 1.f, size));
    floor.SetCenter({0, -1.2f, 0});
}

void DesertBuilder::Village(engine::Object& root) {
    auto& village = scene_.CreateObject("Village", &root);
    village.GetTransform().localPosition = layout_.villageCenter;
    auto& well = Prop(village, "Well", DesertProps::Well(), layout_.well - layout_.villageCenter, 0);
    well.AddComponent<SeeThrough>();
    Obstacle(well, {2.8f, 2.f, 2.8f}, {0, 1, 0});
    for (const auto& h : layout_.houses) {
        auto& house = Prop(village, "House", DesertProps::House(h.size), h.position - layout_.villageCenter, h.turn);
        Obstacle(house, h.size, {0, h.size.y / 2, 0});
        house.AddComponent<SeeThrough>();
    }
    for (const auto& p : layout_.palms) {
        auto& palm = Prop(village, "Palm", DesertProps::Palm(p.height), p.position - layout_.villageCenter, 0);
        Obstacle(palm, {0.7f, p.height, 0.7f}, {0, p.height / 2, 0});
        palm.AddComponent<SeeThrough>();
    }
}

// Stands a prop on the sand or the dune under it (a little sunk, so that no gap shows on a slope).
glm::vec3 DesertBuilder::OnSurface(glm::vec3 at) const {
    auto* physics = scene_.GetSystem<engine::PhysicsWorld>();
    if (!physics) return at;
    constexpr float kAbove = 20.f;
    const engine::LayerMask surfaces = engine::LayerBit(GroundLayer);
    if (auto hit = physics->RayCast(engine::Ray{{at.x, kAbove, at.z}, {0, -1, 0}}, 2 * kAbove, surfaces))
        at.y = hit->point.y - 0.1f;
    return at;
}

void DesertBuilder::Wilds(engine::Object& root) {
    auto& wilds = scene_.CreateObject("Wilds", &root);
    auto dune = DesertProps::Dune();
    for (const auto& d : layout_.dunes) {
        auto& mound = Prop(wilds, "Dune", dune, d.position, d.turn, {d.radius, d.height, d.radius * 0.7f});
        mound.GetComponent<engine::MeshRenderer>()->castShadows = false;
        mound.layer = GroundLayer;  // sand to walk on and to tap, like the ground around it
        // Gentle slopes are walked over, a steep flank stops a walker like a wall.
        Surface(mound, *dune);
    }
    auto rock = DesertProps::Rock();
    for (const auto& r : layout_.rocks) {
        auto& stone = Prop(wilds, "Rock", rock, OnSurface(r.position), r.turn, r.size);
        DrawnObstacle(stone, *rock);
    }
    for (const auto& c : layout_.cacti) {
        auto& cactus = Prop(wilds, "Cactus", DesertProps::Cactus(c.height, c.arms), OnSurface(c.position), c.turn);
        // The trunk; the arms stand out above a walker's reach into them.
        Obstacle(cactus, {0.6f, c.height, 0.6f}, {0, c.height / 2, 0});
    }
}

}  // namespace quorrin
