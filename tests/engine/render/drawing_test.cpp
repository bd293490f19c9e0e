/*
 * Renders a small yard through a real window and checks the renderer's own counts and read-back
 * pixels: how many draws the meshes take, when shadows are drawn again, and how the quality levels
 * compare. The fixture builds the scene and runs one frame; Draw then renders it as it stands and
 * returns the figures of that render. Tests change an object, a setting or the quality level
 * between draws without running the scene again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/draw_list.h"

using namespace engine;

namespace {

// A lit yard: ground, a ring of static posts and a box that can move, seen from above; all of
// it within one cell of the scenery's batches.
class DrawingTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the setup and GoogleTest skips the test body, so tests may use
    // window, renderer, crate and camera without null checks.
    void SetUp() override {
        WindowSettings settings;
        settings.vsync = false;
        std::string error;
        window = Window::Create(settings, error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->Init(error)) << error;

        scene.CreateObject("Sun").AddComponent<RenderSettings>();
        auto material = std::make_shared<Material>(glm::vec4(0.9f, 0.75f, 0.55f, 1.f));
        Object& ground = scene.CreateObject("Ground");
        ground.isStatic = true;
        ground.GetTransform().localPosition = kYard;
        ground.AddComponent<MeshRenderer>(Shapes::Plane({60.f, 60.f}, 8), material).castShadows = false;
        auto post = Shapes::Box({0.6f, 3.f, 0.6f});
        for (int i = 0; i < 24; ++i) {
            Object& o = scene.CreateObject("Post");
            o.isStatic = true;
            // 0.2618 radians is about 15 degrees, so 24 posts close the circle; 3 tall with the
            // centre at 1.5, they stand on the ground.
            float a = i * 0.2618f;
            o.GetTransform().localPosition = kYard + glm::vec3(std::cos(a) * 9.f, 1.5f, std::sin(a) * 9.f);
            // Each post its own material of the same colour, as objects built one by one have.
            o.AddComponent<MeshRenderer>(post, std::make_shared<Material>(glm::vec4(0.6f, 0.4f, 0.25f, 1.f)));
        }
        crate = &scene.CreateObject("Crate");
        crate->GetTransform().localPosition = kYard + glm::vec3(0, 1, 0);
        crate->AddComponent<MeshRenderer>(Shapes::Box({2, 2, 2}), std::make_shared<Material>(glm::vec4(0.8f, 0.3f, 0.2f, 1.f)));

        camera = &scene.CreateObject("Camera");
        camera->AddComponent<Camera>();
        camera->GetTransform().localPosition = kYard + glm::vec3(0, 18, 16);
        camera->GetTransform().LookAt(kYard);
        scene.RunFrame(1.f / 60.f);
    }
    // The chosen quality is static and would outlast the fixture, so it is handed back to the
    // automatic choice for the tests that follow.
    void TearDown() override { GraphicsQuality::Choose(std::nullopt); }

    const RenderStats& Draw() {
        UiDrawList ui;
        renderer->Render(scene, Camera::Main(scene), &ui, window->DrawableSize(), window->Size());
        EXPECT_EQ(Renderer::TakeGlErrors(), "");
        return renderer->Stats();
    }

    static constexpr glm::vec3 kYard{24.f, 0.f, 24.f};
    // Members are destroyed in reverse order, so the scene and the renderer go before the window
    // they drew into; keep the window declared first.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Scene scene;
    Object* crate = nullptr;
    Object* camera = nullptr;
};

TEST_F(DrawingTest, SceneryIsBatchedAndAlikeMeshesShareADraw) {
    const RenderStats stats = Draw();
    // The ground and the posts are two batches; the crate is drawn on its own.
    EXPECT_EQ(stats.meshDraws, 3);
    EXPECT_EQ(stats.meshInstances, 3);

    // The barrels share the crate's mesh, but each has its own material of equal colour, so the
    // join depends on the material's values and not on its pointer: 3 instances plus 20 make 23,
    // still in 3 draws.
    for (int i = 0; i < 20; ++i) {
        Object& o = scene.CreateObject("Barrel");
        o.GetTransform().localPosition = kYard + glm::vec3(-6.f + i * 0.6f, 0.5f, 4.f);
        o.AddComponent<MeshRenderer>(crate->GetComponent<MeshRenderer>()->mesh,
                                     std::make_shared<Material>(glm::vec4(0.8f, 0.3f, 0.2f, 1.f)));
    }
    const RenderStats more = Draw();
    EXPECT_EQ(more.meshDraws, 3) << "twenty barrels like the crate join its draw";
    EXPECT_EQ(more.meshInstances, 23);
}

TEST_F(DrawingTest, ShadowsAreDrawnAgainOnlyWhenSomethingMoved) {
    RenderStats stats = Draw();
    EXPECT_TRUE(stats.staticShadowsDrawn);
    EXPECT_TRUE(stats.movingShadowsDrawn);

    stats = Draw();
    EXPECT_FALSE(stats.staticShadowsDrawn) << "nothing moved";
    EXPECT_FALSE(stats.movingShadowsDrawn);
    EXPECT_EQ(stats.shadowDraws, 0);

    // No frame is run after the move, so the renderer has to notice the new position by itself.
    // The crate is not static, hence only the moving shadows are drawn again.
    crate->GetTransform().localPosition.x += 0.5f;
    stats = Draw();
    EXPECT_FALSE(stats.staticShadowsDrawn) << "the scenery's shadows are kept";
    EXPECT_TRUE(stats.movingShadowsDrawn);

    camera->GetTransform().localPosition.x += 40.f;
    stats = Draw();
    EXPECT_TRUE(stats.staticShadowsDrawn) << "the light's view followed the camera";

    scene.FindComponent<RenderSettings>()->lightDirection = {0.3f, -1.f, 0.2f};
    EXPECT_TRUE(Draw().staticShadowsDrawn) << "the sun turned";
}

// Mean difference of two pictures, 0 to 255.
double Difference(const PixelImage& a, const PixelImage& b) {
    // Averages over every byte: 10, 20 against 14, 20 gives 4 / 2 = 2. Both pictures must have the
    // same size and not be empty.
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

TEST_F(DrawingTest, EveryQualityDrawsTheSamePictureAtItsOwnCost) {
    // High is the reference for the other levels, because there the world is rendered at the
    // window's full size.
    GraphicsQuality::Choose(GraphicsQuality::Level::High);
    const glm::ivec2 full = Draw().sceneSize;
    const PixelImage high = renderer->ReadPixels();
    EXPECT_EQ(full, window->DrawableSize());

    GraphicsQuality::Choose(GraphicsQuality::Level::Low);
    const glm::ivec2 small = Draw().sceneSize;
    const PixelImage low = renderer->ReadPixels();
    EXPECT_LT(small.x, full.x);
    EXPECT_LT(small.y, full.y);
    ASSERT_EQ(low.pixels.size(), high.pixels.size()) << "the picture still fills the window";
    EXPECT_LT(Difference(low, high), 6.0);

    GraphicsQuality::Choose(GraphicsQuality::Level::Medium);
    Draw();
    EXPECT_LT(Difference(renderer->ReadPixels(), high), 6.0);
}

}  // namespace
