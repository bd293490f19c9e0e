/*
 * Checks that neither scenery nor a banner hides the player from the camera. For scenery, a
 * segment from the camera to the player's middle is tested against the triangles that are drawn,
 * so colliders play no part. A mesh drawn with a blended material does not count as hiding, which
 * is how faded scenery passes. For the banner, points up the player's body are projected to the
 * screen and compared with the banner's rectangle there.
 */
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/combat/cameras.h"
#include "game/ui/ui_factory.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PlayerTest;

// Whether the segment crosses one of the renderer's drawn triangles (world space).
bool Crosses(const engine::MeshRenderer& renderer, glm::vec3 from, glm::vec3 to) {
    // Vertices are in the mesh's own space, so they are moved into the world, where the segment
    // lies.
    const glm::mat4 world = renderer.GetTransform().WorldMatrix();
    const auto& v = renderer.mesh->vertices;
    const glm::vec3 d = to - from;
    // Three vertices in a row make one triangle; the bound skips an incomplete tail and copes with
    // an empty mesh.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec3 a(world * glm::vec4(v[i].position, 1)), b(world * glm::vec4(v[i + 1].position, 1)),
            c(world * glm::vec4(v[i + 2].position, 1));
        // The Möller-Trumbore test: u and w place the hit within the triangle, t along the
        // segment.
        const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        // Near 0 the segment runs parallel to the triangle, or the triangle has no area, and the
        // divisions below would be meaningless.
        if (std::abs(det) < 1e-9f) continue;
        const glm::vec3 s = from - a, q = glm::cross(s, e1);
        const float u = glm::dot(s, p) / det, w = glm::dot(d, q) / det, t = glm::dot(e2, q) / det;
        // Since d is not normalised, t is 0 at the start and 1 at the end: a wall at t = 1.2 lies
        // beyond the player and hides nothing. Either side of a triangle counts.
        if (u >= 0 && w >= 0 && u + w <= 1 && t > 0 && t < 1) return true;
    }
    return false;
}

class SeeThroughTest : public PlayerTest {
protected:
    // The pointers are borrowed from the scene, so the list is good only while its objects live.
    std::vector<engine::Object*> Scenery() {
        std::vector<engine::Object*> props;
        for (const auto& object : Scene().Objects())
            if (object->Name() == "House" || object->Name() == "Palm" || object->Name() == "Well")
                props.push_back(object.get());
        return props;
    }
    // The opaque village mesh that hides the player's middle from the camera, if any.
    engine::Object* Hider(const std::vector<engine::Object*>& props) {
        const glm::vec3 eye = CameraReference::Main()->GetTransform().Position();
        for (engine::Object* prop : props) {
            std::vector<engine::MeshRenderer*> renderers = prop->GetComponents<engine::MeshRenderer>();
            for (engine::Object* child : prop->Children())
                for (auto* r : child->GetComponents<engine::MeshRenderer>()) renderers.push_back(r);
            for (auto* renderer : renderers) {
                const engine::Material* drawn = renderer->DrawnMaterial();
                // A mesh without a material counts as opaque, so it can still be reported.
                const bool opaque = !drawn || drawn->blend == engine::BlendMode::Opaque;
                // The mesh check must come before Crosses, which dereferences the mesh.
                if (renderer->mesh && renderer->visible && opaque && Crosses(*renderer, eye, At())) return prop;
            }
        }
        return nullptr;
    }
};

TEST_F(SeeThroughTest, WalkingRoundEveryHouseAndPalmThePlayerIsNeverHiddenByOne) {
    const std::vector<engine::Object*> props = Scenery();
    // If the names stopped matching, the loops below would have nothing to check and would pass.
    ASSERT_GE(props.size(), 10u);
    int faded = 0;
    for (engine::Object* prop : props) {
        const glm::vec3 centre = prop->GetTransform().Position();
        // A house 6 wide and 4.5 deep reaches 3.75 from its middle at the corners. With the
        // player's radius of 0.45 that makes 4.2, so a circle of 4.5 stays clear.
        const float around = prop->Name() == "House" ? 4.5f : 2.f;
        for (int step = 0; step < 12; ++step) {
            const float angle = glm::radians(30.f * static_cast<float>(step));
            Teleport(centre.x + std::cos(angle) * around, centre.z + std::sin(angle) * around);
            Frames(20);  // the fade takes a fifth of a second
            // All props are tried, since the one in the way may be a neighbour of the one being
            // circled.
            engine::Object* hider = Hider(props);
            EXPECT_EQ(hider, nullptr) << prop->Name() << " at " << centre.x << ", " << centre.z << ", step " << step
                                      << ": hidden by the " << (hider ? hider->Name() : "") << " at "
                                      << (hider ? hider->GetTransform().Position().x : 0) << ", "
                                      << (hider ? hider->GetTransform().Position().z : 0);
            // Counts fades so that a run in which nothing ever needed to fade cannot pass
            // unnoticed.
            for (engine::Object* p : props)
                if (auto* renderer = p->GetComponent<engine::MeshRenderer>())
                    faded += renderer->DrawnMaterial() && renderer->DrawnMaterial()->blend != engine::BlendMode::Opaque;
        }
    }
    EXPECT_GT(faded, 0) << "some walks went behind scenery, which faded";
    // Out in the open everything is solid again.
    Teleport(0, 5);
    Frames(30);
    for (engine::Object* p : props) {
        if (auto* renderer = p->GetComponent<engine::MeshRenderer>()) {
            EXPECT_EQ(renderer->DrawnMaterial()->blend, engine::BlendMode::Opaque) << p->Name();
        }
    }
}

}  // namespace

namespace {

using namespace quorrin;

TEST_F(SeeThroughTest, TheSafeAreaBannerLeavesThePlayerAndTheHealthOverTheHeadInView) {
    Teleport(0, 5);
    UiFactory::CreateTemporaryText("Leaving Safe Area", 3);
    Frames(40);
    auto* ui = Scene().GetSystem<engine::UiSystem>();
    engine::Widget* banner = ui->Find("TemporaryTextUi");
    ASSERT_TRUE(banner);
    glm::vec2 min, max;
    banner->CanvasBounds(min, max);
    const glm::vec2 a = ui->CanvasToScreen(min), b = ui->CanvasToScreen(max);
    // Sorted because the mapping to the screen may flip an axis; with lo above hi, no point could
    // count as covered.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    engine::Camera* camera = CameraReference::Main();
    // From the feet to well over the head, where the health reads.
    for (float up = -1.f; up <= 2.5f; up += 0.25f) {
        // Steps of 0.25 are exact in floating point, so the loop does reach 2.5 and tests 15
        // points.
        const glm::vec3 seen = camera->WorldToScreenPoint(At() + glm::vec3(0, up, 0));
        const bool covered = seen.x > lo.x && seen.x < hi.x && seen.y > lo.y && seen.y < hi.y;
        EXPECT_FALSE(covered) << up << " above the player's middle is under the banner";
    }
}

}  // namespace
