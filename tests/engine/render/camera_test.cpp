/*
 * Checks that a camera's projections agree with each other: world to screen and back, and a ray
 * through a screen point against the point projected there. The camera looks at the origin from an
 * oblique position, so a mix-up of axes shows in the numbers. A separate test covers how the main
 * camera is chosen.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {
struct CameraFixture : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    void SetUp() override {
        Object& o = scene.CreateObject("Camera");
        o.GetTransform().localPosition = {2.f, 6.f, 10.f};
        o.GetTransform().LookAt({0.f, 0.f, 0.f});
        camera = &o.AddComponent<Camera>();
        // Set by hand so that pixel results are known without a window: the middle is 640, 360.
        camera->viewportSize = {1280.f, 720.f};
    }
};
}  // namespace

TEST_F(CameraFixture, WorldToScreenAndBackRoundTrips) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, -2}, {-4, 0.5f, 3}, {1, 4, 5}, {-10, -1, -20}};
    for (const glm::vec3& p : points) {
        glm::vec3 screen = camera->WorldToScreenPoint(p);
        // The z of the screen point carries the depth, and without it the way back would be
        // ambiguous.
        glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, p), 0.f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(CameraFixture, ScreenUsesTopLeftOriginAndViewDepth) {
    // The looked-at point is in the middle; a point above it is higher on screen (smaller y).
    glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.f, 0.01f);
    EXPECT_NEAR(centre.y, 360.f, 0.01f);
    // Depth is measured along the view direction. The origin lies right on that axis, so here it
    // equals the full distance, about 11.83.
    EXPECT_NEAR(centre.z, glm::length(glm::vec3(2, 6, 10)), 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, 0}).y, centre.y);
    EXPECT_LT(camera->WorldToScreenPoint(-camera->GetTransform().Right()).x, centre.x);
}

TEST_F(CameraFixture, RayThroughScreenPointHitsTheProjectedPoint) {
    glm::vec3 target(3.f, 0.f, -1.f);
    glm::vec3 screen = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    glm::vec3 toTarget = target - ray.origin;
    // As the direction has length 1, the dot product is the distance along the ray to the point
    // nearest the target, and that point must be the target.
    float along = glm::dot(toTarget, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), target), 0.f, 1e-3f);
}

TEST(CameraMain, PrefersTheMainMarkedActiveCamera) {
    Scene scene;
    Camera& side = scene.CreateObject("Side").AddComponent<Camera>();
    side.isMain = false;
    // A camera not marked as main is still returned while there is no better one.
    EXPECT_EQ(Camera::Main(scene), &side);
    Camera& main = scene.CreateObject("Main").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &main);
    // An inactive camera is passed over in spite of its mark, so the choice falls back to the
    // other.
    main.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &side);
}
