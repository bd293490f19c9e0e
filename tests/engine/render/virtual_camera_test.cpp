/*
 * Checks which virtual camera the brain on the main camera follows, how it moves from one to
 * another, and how targets and shakes alter the view. The fixture makes A with priority 10 and B
 * with 5, standing at x 0 and 20 and otherwise level, so the progress of a blend can be read from
 * x. Tests change priorities, activity or targets, run scene frames to let the brain act, and then
 * read the real camera's position.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"

using namespace engine;

namespace {
struct BrainFixture : ::testing::Test {
    Scene scene;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;

    VirtualCamera& MakeCamera(const char* name, glm::vec3 pos, int priority) {
        Object& o = scene.CreateObject(name);
        o.GetTransform().localPosition = pos;
        auto& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    void SetUp() override {
        // Frames of a tenth of a second on purpose: no cap on the fixed steps that catch up.
        scene.Time().game.maxFixedStepsPerFrame = 100;
        Object& cam = scene.CreateObject("Main Camera");
        cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>();
        a = &MakeCamera("A", {0, 5, 10}, 10);
        b = &MakeCamera("B", {20, 5, 10}, 5);
    }
    glm::vec3 CameraPosition() { return brain->GetTransform().Position(); }
    void Run(float seconds, float step = 0.1f) {
        // A small slack stops rounding from adding an extra frame, so 1 second at 0.1 is ten
        // frames.
        for (float t = 0; t < seconds - 1e-4f; t += step) scene.RunFrame(step);
    }
};
}  // namespace

TEST_F(BrainFixture, FirstLiveCameraIsShownAtOnce) {
    scene.RunFrame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), a);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 5, 10)), 0.f, 1e-4f);
}

TEST_F(BrainFixture, PriorityChangeBlendsOverTheDefaultTime) {
    // A must be live first; otherwise B would be the first camera and be shown without a blend.
    scene.RunFrame(0.1f);
    b->priority = 20;
    Run(1.0f);
    EXPECT_EQ(brain->LiveCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    float x = CameraPosition().x;
    EXPECT_GT(x, 1.f);
    EXPECT_LT(x, 19.f);
    // The default blend is still running after 1 s and has to be over after 2 s.
    Run(1.0f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(20, 5, 10)), 0.f, 1e-3f);
}

TEST_F(BrainFixture, BlendTimeZeroCuts) {
    scene.RunFrame(0.1f);
    brain->defaultBlendTime = 0.f;
    b->priority = 20;
    scene.RunFrame(0.1f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(20, 5, 10)), 0.f, 1e-4f);
}

TEST_F(BrainFixture, DeactivatingTheLiveCameraFallsBackToTheNextOne) {
    brain->defaultBlendTime = 0.f;
    scene.RunFrame(0.1f);
    a->Deactivate();
    scene.RunFrame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), b);
    a->Activate();
    scene.RunFrame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), a);
}

TEST_F(BrainFixture, EqualPriorityGoesToTheLastActivated) {
    b->priority = 10;
    b->Deactivate();
    scene.RunFrame(0.1f);
    // Both have priority 10 by now, so the later activation decides. The live camera changes in
    // the next frame, whether or not the picture is still blending.
    b->Activate();
    scene.RunFrame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), b);
}

TEST_F(BrainFixture, FollowAndLookAtTrackTheTarget) {
    Object& target = scene.CreateObject("Target");
    target.GetTransform().localPosition = {4, 0, -3};
    a->follow = target;
    a->lookAt = target;
    a->followOffset = {0, 6, 8};
    scene.RunFrame(0.1f);
    // (4, 0, -3) + (0, 6, 8) = (4, 6, 5): the target and the offset replace A's own position.
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(4, 6, 5)), 0.f, 1e-4f);
    glm::vec3 toTarget = glm::normalize(glm::vec3(4, 0, -3) - CameraPosition());
    EXPECT_NEAR(glm::dot(brain->GetTransform().Forward(), toTarget), 1.f, 1e-4f);
}

TEST_F(BrainFixture, TargetGroupKeepsEveryMemberInView) {
    auto& group = scene.CreateObject("Group").AddComponent<CameraTargetGroup>();
    const glm::vec3 spots[] = {{-12, 0, 0}, {10, 0, 4}, {0, 0, -15}};
    for (const auto& p : spots) {
        Object& o = scene.CreateObject("Member");
        o.GetTransform().localPosition = p;
        group.AddMember(o, 1.f, 1.f);
    }
    a->group = group;
    a->followOffset = {0, 6, 8};
    scene.RunFrame(0.1f);
    Camera* camera = brain->GetObject().GetComponent<Camera>();
    for (const auto& p : spots) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        // Depth matters too, because a point behind the camera can also project to x and y inside
        // the viewport.
        EXPECT_GT(s.z, 0.f);
        EXPECT_GE(s.x, 0.f);
        EXPECT_LE(s.x, camera->viewportSize.x);
        EXPECT_GE(s.y, 0.f);
        EXPECT_LE(s.y, camera->viewportSize.y);
    }
}

TEST_F(BrainFixture, ShakeDisplacesThenDecaysToRest) {
    brain->defaultBlendTime = 0.f;
    scene.RunFrame(0.1f);
    auto& source = scene.CreateObject("Impulse").AddComponent<CameraImpulseSource>();
    source.duration = 0.6f;
    source.GenerateImpulse(15.f);
    auto& impulses = CameraImpulses::Of(scene);
    ASSERT_EQ(impulses.Active().size(), 1u);
    EXPECT_FLOAT_EQ(impulses.Active()[0].strength, 15.f);

    // The envelope only falls; the largest displacement early is larger than late.
    const CameraImpulse& impulse = impulses.Active()[0];
    // The reference into the active list is used only until the next frame runs, as finished
    // impulses leave that list.
    float previous = 1.f;
    for (double t = 0.0; t <= 0.6; t += 0.05) {
        float e = CameraImpulses::Envelope(impulse, impulse.startTime + t);
        EXPECT_LE(e, previous);
        previous = e;
    }
    float early = 0.f, late = 0.f;
    // Takes the largest of three frames, because a single one may catch the shake near its rest
    // point. Early covers the first 0.05 s, late about 0.45 to 0.5 s of the 0.6 s shake.
    for (int i = 0; i < 3; ++i) {
        scene.RunFrame(1.f / 60.f);
        early = std::max(early, glm::distance(CameraPosition(), glm::vec3(0, 5, 10)));
    }
    for (int i = 0; i < 24; ++i) scene.RunFrame(1.f / 60.f);
    for (int i = 0; i < 3; ++i) {
        scene.RunFrame(1.f / 60.f);
        late = std::max(late, glm::distance(CameraPosition(), glm::vec3(0, 5, 10)));
    }
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early * 0.3f);
    // Goes on to about 0.8 s, past the end of the shake, when the impulse must be gone and the
    // camera back at A with no leftover offset.
    Run(0.3f);
    EXPECT_TRUE(impulses.Active().empty());
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 5, 10)), 0.f, 1e-5f);
}

TEST(CameraBrainManual, WithoutVirtualCamerasTheCameraStaysWhereCodePutsIt) {
    Scene scene;
    Object& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraBrain>();
    scene.RunFrame(0.1f);
    // With no virtual camera to follow, the brain must not write the transform, or this position
    // would be lost in the next frame.
    cam.GetTransform().localPosition = {3, 4, 5};
    scene.RunFrame(0.1f);
    EXPECT_NEAR(glm::distance(cam.GetTransform().Position(), glm::vec3(3, 4, 5)), 0.f, 1e-5f);
}
