#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_access.hpp>

#include "support/harness.h"

namespace {

using testing_support::Harness;

// The world matrix worked out from nothing but the local fields up the chain.
glm::mat4 FromLocals(const engine::Object& object) {
    glm::mat4 m = object.GetTransform().LocalMatrix();
    for (const engine::Object* p = object.Parent(); p; p = p->Parent()) m = p->GetTransform().LocalMatrix() * m;
    return m;
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b, const std::string& after) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ASSERT_NEAR(a[c][r], b[c][r], 1e-4f) << "after " << after << " at " << c << "," << r;
}

// The world matrix is kept between reads; every way the chain above an object can change must
// show in the next read, however the fields were written.
TEST(Transform, KeptWorldMatrixFollowsEveryChangeUpTheChain) {
    Harness h;
    auto& root = h.scene.CreateObject("root");
    auto& middle = h.scene.CreateObject("middle", &root);
    auto& leaf = h.scene.CreateObject("leaf", &middle);
    auto& other = h.scene.CreateObject("other");
    other.GetTransform().localPosition = {-4.f, 0.f, 9.f};
    leaf.GetTransform().localPosition = {0.f, 1.f, 0.f};

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"the leaf's own position", [&] { leaf.GetTransform().localPosition.x += 2.f; }},
        {"the grandparent's position", [&] { root.GetTransform().localPosition = {3.f, 0.f, -1.f}; }},
        {"the parent's rotation", [&] { middle.GetTransform().Rotate({0.f, 1.f, 0.f}, 35.f); }},
        {"the grandparent's scale", [&] { root.GetTransform().localScale = {2.f, 2.f, 2.f}; }},
        {"a world position set through the chain", [&] { leaf.GetTransform().SetPosition({1.f, 5.f, 1.f}); }},
        {"a new parent", [&] { leaf.SetParent(&other, false); }},
        {"the new parent moved", [&] { other.GetTransform().localPosition.y = 7.f; }},
        {"back under the old parent, keeping its place", [&] { leaf.SetParent(&middle, true); }},
        {"no parent at all", [&] { leaf.SetParent(nullptr, true); }},
    };
    for (const Step& step : steps) {
        (void)leaf.GetTransform().WorldMatrix();  // read before, so a stale matrix would be kept
        step.change();
        ExpectNear(leaf.GetTransform().WorldMatrix(), FromLocals(leaf), step.what);
        EXPECT_NEAR(glm::distance(leaf.GetTransform().Position(), glm::vec3(glm::column(FromLocals(leaf), 3))), 0.f,
                    1e-4f)
            << step.what;
    }
}

// A parent destroyed and another made in its place (perhaps at the same address) is a
// different parent.
TEST(Transform, AParentMadeAfterAnotherWentIsNotTakenForIt) {
    Harness h;
    auto& child = h.scene.CreateObject("child");
    child.GetTransform().localPosition = {1.f, 0.f, 0.f};
    for (int i = 0; i < 8; ++i) {
        auto& parent = h.scene.CreateObject("parent " + std::to_string(i));
        parent.GetTransform().localPosition = {0.f, static_cast<float>(i), 0.f};
        child.SetParent(&parent, false);
        EXPECT_NEAR(child.GetTransform().Position().y, static_cast<float>(i), 1e-5f);
        child.SetParent(nullptr, false);
        h.scene.Destroy(parent);
        h.Frame();
    }
}

}  // namespace
