/*
 * Checks how static props are merged into shared meshes and when that merging is done again. Props
 * go into a scene, Update hands the renderers found there to the batcher, and its return value
 * says whether the batches were rebuilt. The tests then read the batches, the version and whether
 * a given renderer is covered.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"

namespace engine {
namespace {

class StaticBatchTest : public ::testing::Test {
protected:
    MeshRenderer& Prop(glm::vec3 at, const MaterialPtr& material, bool isStatic = true) {
        Object& o = scene.CreateObject("prop");
        o.isStatic = isStatic;
        o.GetTransform().localPosition = at;
        return o.AddComponent<MeshRenderer>(box, material);
    }
    bool Update() { return batcher.Update(scene.FindComponents<MeshRenderer>()); }
    std::size_t Triangles() const {
        std::size_t n = 0;
        for (const auto& b : batcher.Batches()) n += b.mesh->TriangleCount();
        return n;
    }

    Scene scene;
    StaticBatcher batcher;
    MeshPtr box = Shapes::Box();
    MaterialPtr sand = std::make_shared<Material>(glm::vec4(1.f));
    MaterialPtr clay = std::make_shared<Material>(glm::vec4(0.8f, 0.4f, 0.3f, 1.f));
};

TEST_F(StaticBatchTest, ScenerySharingAMaterialAndACellBecomesOneMeshInWorldSpace) {
    MeshRenderer& a = Prop({1, 0, 1}, sand);
    Prop({5, 0, 2}, sand);
    Prop({3, 0, 3}, clay);
    Prop({StaticBatcher::kCellSize + 1, 0, 1}, sand);  // the next cell along x
    MeshRenderer& moving = Prop({2, 0, 2}, sand, false);
    ASSERT_TRUE(Update());

    // Sand in the first cell, clay in the same cell and sand in the next one: material and cell
    // together decide the batch.
    ASSERT_EQ(batcher.Batches().size(), 3u);
    EXPECT_EQ(Triangles(), 4 * box->TriangleCount()) << "every static prop once, the moving one not at all";
    EXPECT_TRUE(batcher.Batched(a));
    EXPECT_FALSE(batcher.Batched(moving));
    const StaticBatch* pair = nullptr;
    for (const auto& b : batcher.Batches())
        if (b.renderers == 2) pair = &b;
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->material, sand);
    // Unit boxes centred at x 1 and 5 reach from 0.5 to 5.5.
    EXPECT_NEAR(pair->mesh->BoundsMin().x, 0.5f, 1e-5f) << "vertices are where the props stand";
    EXPECT_NEAR(pair->mesh->BoundsMax().x, 5.5f, 1e-5f);
}

TEST_F(StaticBatchTest, RebuiltOnlyWhenWhatIsDrawnChanges) {
    MeshRenderer& a = Prop({1, 0, 1}, sand);
    MeshRenderer& b = Prop({2, 0, 1}, sand);
    ASSERT_TRUE(Update());
    const auto version = batcher.Version();
    EXPECT_FALSE(Update()) << "nothing changed";
    EXPECT_EQ(batcher.Version(), version);

    // The changes build on one another in this order: showing undoes hiding, and a stays inactive
    // at the end. Each has to cause one rebuild and then settle, so the second Update returns
    // false.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"hidden", [&] { a.visible = false; }},
        {"shown again", [&] { a.visible = true; }},
        {"flash material set", [&] { b.SetOverrideMaterial(clay); }},
        {"flash over", [&] { b.ClearOverrideMaterial(); }},
        {"mesh edited", [&] { box->MarkChanged(); }},
        {"object deactivated", [&] { a.GetObject().SetActive(false); }},
        {"no longer casting", [&] { b.castShadows = false; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_TRUE(Update());
        EXPECT_FALSE(Update());
    }
    EXPECT_FALSE(batcher.Batched(a)) << "its object is inactive";
    b.SetOverrideMaterial(clay);
    Update();
    EXPECT_FALSE(batcher.Batched(b)) << "a flashing prop is drawn on its own";
    // With a inactive and b under an override material, nothing is left to merge.
    EXPECT_TRUE(batcher.Batches().empty());
}

}  // namespace
}  // namespace engine
