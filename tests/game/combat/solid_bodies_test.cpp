#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_renderer.h"
#include "game/companions/camel.h"
#include "game/villagers/villager.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PlayerTest;

// Points spread over every triangle drawn for `target` and its parts, in the world: a grid of
// them on each face, so a body pressed into the middle of a flat board meets some.
std::vector<glm::vec3> DrawnPoints(const engine::Object& target) {
    std::vector<glm::vec3> points;
    std::function<void(const engine::Object&)> add = [&](const engine::Object& object) {
        if (!object.ActiveSelf()) return;
        auto* renderer = object.GetComponent<engine::MeshRenderer>();
        if (renderer && renderer->mesh) {
            const glm::mat4 world = object.GetTransform().WorldMatrix();
            const auto& v = renderer->mesh->vertices;
            constexpr int kSteps = 8;
            for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                for (int a = 0; a <= kSteps; ++a)
                    for (int b = 0; a + b <= kSteps; ++b) {
                        const float u = float(a) / kSteps, w = float(b) / kSteps;
                        glm::vec3 p = v[i].position * (1 - u - w) + v[i + 1].position * u + v[i + 2].position * w;
                        points.push_back(glm::vec3(world * glm::vec4(p, 1.f)));
                    }
        }
        for (const engine::Object* child : object.Children()) add(*child);
    };
    add(target);
    return points;
}

// How deep the drawn thing reaches into the player's capsule (0 when it stays outside).
float Overlap(const std::vector<glm::vec3>& drawn, glm::vec3 centre, float radius, float height) {
    const float half = std::max(0.f, height / 2 - radius);
    float deepest = 0;
    for (const glm::vec3& p : drawn) {
        const glm::vec3 axis{centre.x, std::clamp(p.y, centre.y - half, centre.y + half), centre.z};
        deepest = std::max(deepest, radius - glm::distance(p, axis));
    }
    return deepest;
}

class SolidBodiesTest : public PlayerTest {
protected:
    // Walks at `target` from four sides, from `start` units off its middle, pushing on for a
    // while after reaching it; returns the deepest the drawn target ever reached into the player.
    float WalkInto(const engine::Object& target, float start) {
        struct Side {
            glm::vec3 offset;
            engine::Key towards;
        } sides[] = {{{0, 0, start}, engine::Key::W},
                     {{0, 0, -start}, engine::Key::S},
                     {{start, 0, 0}, engine::Key::A},
                     {{-start, 0, 0}, engine::Key::D}};
        const glm::vec3 middle = target.GetTransform().Position();
        float deepest = 0;
        for (const Side& side : sides) {
            Teleport(middle.x + side.offset.x, middle.z + side.offset.z);
            Seconds(0.3);
            Hold(side.towards);
            for (int i = 0; i < 16; ++i) {
                Seconds(0.1);
                const engine::CapsuleCollider* capsule = Player().capsuleCollider.Get();
                deepest = std::max(deepest, Overlap(DrawnPoints(target), At(), capsule->Radius(), capsule->Height()));
            }
            Release(side.towards);
        }
        return deepest;
    }

    engine::Object* FirstWith(const std::function<bool(const engine::Object&)>& wanted) {
        for (const auto& object : Scene().Objects())
            if (object->ActiveInHierarchy() && wanted(*object)) return object.get();
        return nullptr;
    }
};

TEST_F(SolidBodiesTest, ThePlayerNeverWalksIntoAPropOrACharacter) {
    struct Target {
        const char* what;
        engine::Object* object;
        float start;
    } targets[] = {
        {"the job board", Scene().FindObject("JobNoticeBoard"), 3.f},
        {"the score board", Scene().FindObject("ScoreBoard"), 3.f},
        {"a camel", FirstWith([](const engine::Object& o) { return o.GetComponent<Camel>() != nullptr; }), 4.f},
        {"a villager", FirstWith([](const engine::Object& o) { return o.GetComponent<VillagerAnimation>() != nullptr; }), 3.f},
        {"a rock", Scene().FindObject("Rock"), 3.f},
        {"a cactus", Scene().FindObject("Cactus"), 3.f},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        ASSERT_NE(t.object, nullptr);
        EXPECT_LT(WalkInto(*t.object, t.start), 0.06f) << "the player's body entered what is drawn";
    }
}

// How deep any of the ridden figure's legs stands inside the rock's drawn box.
float LegsInside(const engine::Object& figure, const engine::Object& rock) {
    const auto* mesh = rock.GetComponent<engine::MeshRenderer>()->mesh.get();
    const glm::mat4 toRock = glm::inverse(rock.GetTransform().WorldMatrix());
    const glm::vec3 scale = rock.GetTransform().LossyScale();
    const glm::vec3 low = mesh->BoundsMin(), high = mesh->BoundsMax();
    float inside = 0;
    std::function<void(const engine::Object&)> legs = [&](const engine::Object& part) {
        if (part.Name().rfind("Leg", 0) == 0)
            for (const glm::vec3& p : DrawnPoints(part)) {
                const glm::vec3 q(toRock * glm::vec4(p, 1.f));
                if (glm::all(glm::greaterThan(q, low)) && glm::all(glm::lessThan(q, high)))
                    inside = std::max(inside, std::min({(q.x - low.x) * scale.x, (high.x - q.x) * scale.x,
                                                        (q.z - low.z) * scale.z, (high.z - q.z) * scale.z}));
            }
        for (const engine::Object* child : part.Children()) legs(*child);
    };
    legs(figure);
    return inside;
}

TEST_F(SolidBodiesTest, ARiddenCamelKeepsItsLegsOutOfRocks) {
    engine::Object* rock = Scene().FindObject("Rock");
    engine::Object* camel = FirstWith([](const engine::Object& o) { return o.GetComponent<Camel>() != nullptr; });
    ASSERT_TRUE(rock && camel);
    // The player stands close behind the rock with its back to it, and mounts there: the
    // camel's rump and hind legs reach back past where the rider sits.
    float face = 0;
    for (const glm::vec3& p : DrawnPoints(*rock)) face = std::max(face, p.z - rock->GetTransform().Position().z);
    const glm::vec3 middle = rock->GetTransform().Position();
    Teleport(middle.x, middle.z + face + 0.5f);
    Player().GetTransform().SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    Seconds(0.2);
    Player().Mount(*camel->GetComponent<Camel>());
    ASSERT_EQ(Player().state, PlayerController::State::Riding);
    ASSERT_TRUE(Player().riddenFigure);
    Seconds(0.5);
    EXPECT_LT(LegsInside(*Player().riddenFigure, *rock), 0.02f) << "mounted with its legs in the rock";

    // Pushed against the rock from each side and come to a stand, whatever way the camel then
    // faces, each leg is out of it. (Mid-stride a swinging hoof reaches further than the legs
    // stand, so the legs are looked at once the camel stands.)
    for (auto [dx, dz, key] : {std::tuple{0.f, 4.f, engine::Key::W}, {0.f, -4.f, engine::Key::S},
                               {4.f, 0.f, engine::Key::A}, {-4.f, 0.f, engine::Key::D}}) {
        Teleport(middle.x + dx, middle.z + dz);
        Seconds(0.3);
        Hold(key);
        Seconds(1.2);
        Release(key);
        Seconds(0.8);
        EXPECT_LT(LegsInside(*Player().riddenFigure, *rock), 0.02f) << "pushed in from " << dx << ", " << dz;
    }
    Player().Dismount();
    EXPECT_NEAR(Player().capsuleCollider->Radius(), 0.45f, 1e-5f) << "the rider's own width again";
}

}  // namespace
