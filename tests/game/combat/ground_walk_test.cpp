/*
 * Drives the player across the dunes with held keys and measures how far the lowest point of the
 * body gets below the drawn sand, with 0.2 allowed. The walks start beside dunes found by name in
 * the scene, so they follow the scene's layout. The same measurement serves on foot and on a
 * camel.
 */
#include "engine/render/mesh_renderer.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;
using testing_support::DrawnGround;
using testing_support::PlayerTest;

// Adds nothing to Rideable; it just gives the player something to mount.
struct TestCamel : Rideable {};

class GroundWalkTest : public PlayerTest {
protected:
    // The lowest point of the player's body.
    float Feet() {
        const auto* capsule = Player().capsuleCollider.Get();
        // The capsule's centre is an offset from the player's position: with a centre at 1 and a
        // height of 2, the feet are at the position itself.
        return At().y + capsule->Center().y - capsule->Height() / 2;
    }
    // Walks with the key held for `seconds`, checking every few frames that the feet stay on
    // (never in) the drawn sand. Returns the deepest the feet went below it.
    float Walk(const DrawnGround& ground, engine::Key key, double seconds) {
        // Starts far below any real reading so that the first one replaces it. A negative result
        // means the feet stayed above the sand.
        float deepest = -1e9f;
        Hold(key);
        // Counted at 60 frames a second: 3.5 seconds are 210 frames and 70 readings.
        for (int frame = 0; frame < seconds * 60; frame += 3) {
            Frames(3);
            if (auto sand = ground.HeightAt(At().x, At().z)) deepest = std::max(deepest, *sand - Feet());
        }
        Release(key);
        Frames(10);
        return deepest;
    }
    std::vector<glm::vec3> Dunes() {
        std::vector<glm::vec3> dunes;
        for (const auto& object : Scene().Objects())
            if (object->Name() == "Dune") dunes.push_back(object->GetTransform().Position());
        return dunes;
    }
};

TEST_F(GroundWalkTest, WalksThroughTheDuneFieldKeepTheFeetOnTheDrawnSand) {
    const DrawnGround ground(Scene());
    std::vector<glm::vec3> dunes = Dunes();
    // Also keeps dunes[i] within range for the eight dunes walked.
    ASSERT_GE(dunes.size(), 10u);
    struct Path {
        glm::vec2 from;
        engine::Key key;
    };
    // Each start lies to one side of the dune's centre, and its key leads back across it. The
    // second number is an offset in z.
    const Path across[] = {{{-14, 0}, engine::Key::D}, {{14, 0}, engine::Key::A}, {{0, -10}, engine::Key::S},
                           {{0, 10}, engine::Key::W}};
    int climbed = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        for (const Path& walk : across) {
            SCOPED_TRACE(testing::Message() << "dune " << i << " from " << walk.from.x << ", " << walk.from.y);
            Teleport(dunes[i].x + walk.from.x, dunes[i].z + walk.from.y);
            const float startY = At().y;
            EXPECT_LE(Walk(ground, walk.key, 3.5), 0.2f) << "the body sank into the sand";
            // Adds 1 for a walk that ends more than half a unit higher than it began.
            climbed += At().y > startY + 0.5f;
        }
    }
    // From the well southwards, where the player once sank to the chin.
    Teleport(0, 4);
    EXPECT_LE(Walk(ground, engine::Key::S, 12), 0.2f);
    EXPECT_GT(climbed, 0) << "some walks went up a dune rather than through it";
}

TEST_F(GroundWalkTest, TheRiddenCamelKeepsItsFeetOnTheSandToo) {
    const DrawnGround ground(Scene());
    std::vector<glm::vec3> dunes = Dunes();
    auto& camel = Scene().CreateObject("Camel");
    camel.AddComponent<TestCamel>();
    Teleport(dunes[0].x - 14, dunes[0].z);
    Player().Mount(*camel.GetComponent<TestCamel>());
    // Without this the walks below could pass on foot.
    ASSERT_EQ(Player().state, PlayerController::State::Riding);
    Frames(30);
    for (engine::Key key : {engine::Key::D, engine::Key::A, engine::Key::S, engine::Key::W})
        EXPECT_LE(Walk(ground, key, 2.5), 0.2f);
}

}  // namespace
