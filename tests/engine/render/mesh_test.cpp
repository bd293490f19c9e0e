/*
 * Checks generated meshes by their geometry, and the way a renderer picks the material, texture
 * and fog colour it draws with. Meshes are judged from their plain vertex list, three vertices per
 * triangle, by volume, bounds and normals. The material tests build a small scene and compare
 * pointers, which tells a copy from the shared original; no frame is run and nothing is drawn.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

using namespace engine;

namespace {
// Positive for a closed mesh whose faces wind outwards (the renderer culls the others).
float SignedVolume(const Mesh& m) {
    // Adds up the signed tetrahedra between the origin and each triangle, dot(a, cross(b, c)) / 6.
    // For a closed mesh the parts outside it cancel, so its place does not matter; a 2 by 3 by 4
    // box gives 24, or -24 if its faces were turned inwards.
    float v = 0.f;
    for (std::size_t i = 0; i + 2 < m.vertices.size(); i += 3)
        v += glm::dot(m.vertices[i].position, glm::cross(m.vertices[i + 1].position, m.vertices[i + 2].position)) / 6.f;
    return v;
}
}  // namespace

TEST(Shapes, ClosedPrimitivesFaceOutwardsWithTheirVolume) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        float volume;
        float tolerance;
    };
    const float pi = 3.14159265f;
    // The capsule's height of 2 includes its caps: radius 0.5 leaves a cylinder 1 long, about
    // 0.785, plus a sphere of about 0.524. Tolerances are fractions of the volume, as flat facets
    // only approximate curved shapes.
    const Case cases[] = {
        {"box", Shapes::Box({2, 3, 4}), 24.f, 1e-3f},
        {"cylinder", Shapes::Cylinder(1.f, 2.f, 32), 2.f * pi, 0.05f},
        {"cone", Shapes::Cone(1.f, 3.f, 32), pi, 0.05f},
        {"sphere", Shapes::Sphere(1.f, 3), 4.f / 3.f * pi, 0.1f},
        {"capsule", Shapes::Capsule(0.5f, 2.f, 24), pi * 0.25f * 1.f + 4.f / 3.f * pi * 0.125f, 0.1f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volume * c.tolerance) << c.name;
}

TEST(Shapes, FlatNormalsAreUnitAndMatchTheirFaces) {
    for (MeshPtr m : {Shapes::Sphere(1.f, 1), Shapes::Capsule(), Shapes::Cone()}) {
        for (std::size_t i = 0; i < m->vertices.size(); i += 3) {
            const Vertex& a = m->vertices[i];
            EXPECT_NEAR(glm::length(a.normal), 1.f, 1e-4f);
            EXPECT_EQ(a.normal, m->vertices[i + 1].normal);
        }
    }
}

TEST(Shapes, PlaneAndHeightFieldFaceUp) {
    MeshPtr plane = Shapes::Plane({10, 10}, 4);
    // 4 by 4 cells of two triangles each.
    EXPECT_EQ(plane->TriangleCount(), 32u);
    for (const Vertex& v : plane->vertices) EXPECT_GT(v.normal.y, 0.99f);
    MeshPtr hills = Shapes::HeightField({10, 10}, 8, [](float x, float z) { return 0.3f * std::sin(x) * std::cos(z); });
    for (const Vertex& v : hills->vertices) EXPECT_GT(v.normal.y, 0.f);
}

TEST(MeshBuilder, MergesMovedTintedPartsAndKeepsMirroredPartsOutward) {
    MeshBuilder b;
    b.Add(Shapes::Box(), {5, 0, 0}, {0, 90, 0}, glm::vec3(2.f), {1, 0, 0, 1})
        .Add(Shapes::Box(), {-5, 0, 0}, {}, {-1, 1, 1}, {0, 1, 0, 1});
    MeshPtr m = b.Build();
    EXPECT_EQ(m->TriangleCount(), 24u);
    // The doubled box adds 8 and the mirrored one 1. Scaling by -1 along x reverses the winding,
    // so unless the builder turns it back the second part would count as -1 and the sum would be
    // 7.
    EXPECT_NEAR(SignedVolume(*m), 8.f + 1.f, 1e-3f);
    EXPECT_NEAR(m->BoundsMax().x, 6.f, 1e-4f);
    EXPECT_NEAR(m->BoundsMin().x, -5.5f, 1e-4f);
    EXPECT_EQ(m->vertices.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m->vertices.back().color, glm::vec4(0, 1, 0, 1));
}

TEST(MeshRendererMaterial, OwnCopyLeavesTheSharedMaterialAlone) {
    Scene scene;
    auto shared = std::make_shared<Material>(glm::vec4(1.f));
    auto& a = scene.CreateObject("A").AddComponent<MeshRenderer>(Shapes::Box(), shared);
    auto& b = scene.CreateObject("B").AddComponent<MeshRenderer>(Shapes::Box(), shared);
    // The first GetMaterial call gives this renderer its own copy, so the colour lands there while
    // the other renderer still draws the shared one.
    a.GetMaterial().SetColor("Fog_Color", {1, 0, 0, 1});
    EXPECT_FALSE(shared->HasColor(Material::FogColorId));
    EXPECT_EQ(b.DrawnMaterial(), shared.get());
    EXPECT_EQ(a.DrawnMaterial()->GetColor("Fog_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(&a.GetMaterial(), &a.GetMaterial());  // copied once
}

TEST(MeshRendererMaterial, OverridesAndTextureSwapsAreDrawnAndUndone) {
    Scene scene;
    auto base = std::make_shared<Material>();
    auto open = Pictures::Solid({1, 1, 1, 1});
    base->SetTexture("_MainTex", open);
    auto& r = scene.CreateObject("Face").AddComponent<MeshRenderer>(Shapes::Sphere(), base);
    EXPECT_EQ(r.DrawnTexture(), open.get());

    auto closed = Pictures::Solid({0, 0, 0, 1});
    // The override hides the material's texture without changing it, so clearing brings the same
    // pointer back.
    r.SetTextureOverride(closed);
    EXPECT_EQ(r.DrawnTexture(), closed.get());
    r.ClearTextureOverride();

    auto flash = std::make_shared<Material>(glm::vec4(1, 0.2f, 0.2f, 1));
    r.SetOverrideMaterial(flash);
    EXPECT_EQ(r.DrawnMaterial(), flash.get());
    r.ClearOverrideMaterial();
    EXPECT_EQ(r.DrawnMaterial(), base.get());
    EXPECT_EQ(r.DrawnTexture(), open.get());
}

TEST(RenderSettingsFog, FollowsTheFogSourceMaterial) {
    Scene scene;
    auto& settings = scene.CreateObject("Env").AddComponent<RenderSettings>();
    auto& fog = scene.CreateObject("Fog").AddComponent<MeshRenderer>(Shapes::Plane(), std::make_shared<Material>());
    settings.fogSource = fog;
    EXPECT_EQ(settings.EffectiveFogColor(), settings.fogColor);  // no "Fog_Color" yet
    // No frame runs between the two checks, so the settings must look the colour up at each call.
    fog.GetMaterial().SetColor(Material::PropertyToId("Fog_Color"), {0.6f, 0.1f, 0.2f, 1.f});
    EXPECT_EQ(settings.EffectiveFogColor(), glm::vec4(0.6f, 0.1f, 0.2f, 1.f));
}
