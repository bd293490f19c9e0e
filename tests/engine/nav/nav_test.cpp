/*
 * Drives the navigation code from end to end: agents walking in a running scene, meshes built from
 * raw geometry, the cache file, and meshes made from a scene by recipe. The scene fixtures set up
 * a floor, build or rebuild the mesh, then step the scene at 1/60 s and compare where agents stand
 * or where ground can be found. The cache tests pass one file path through repeated BuildCached
 * calls and read FromCache to tell a load from a build. Solids must be in the scene before the
 * mesh is built or a rebuild requested, since the tests expect later changes to show only after
 * another build.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>

#include <DetourNavMesh.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// The mesh surface sits within one cell height of the ground: compare across the ground only.
float Across(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// A 30 x 30 floor with a wall across the middle: x in [-1, 1], z in [-6, 6].
class NavTest : public ::testing::Test {
protected:
    // The floor box is 1 high and centred at y = -0.5, so its top lies at y = 0. The wall is 2
    // high and centred at y = 1, so it stands on the floor and reaches y = 2. The build comes last
    // because it takes both objects from the scene as it stands.
    NavTest() : physics(scene.AddSystem<PhysicsWorld>()), nav(scene.AddSystem<Navigation>()) {
        Object& floor = scene.CreateObject("floor");
        floor.GetTransform().localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>(glm::vec3(30, 1, 30));
        floor.AddComponent<NavMeshSource>(NavRole::Ground);
        Object& wall = scene.CreateObject("wall");
        wall.GetTransform().localPosition = {0, 1, 0};
        wall.AddComponent<BoxCollider>(glm::vec3(2, 2, 12));
        wall.AddComponent<NavMeshSource>(NavRole::Obstacle);
        nav.BuildFromScene(scene);
    }

    // Adds an agent after the mesh is built, so it needs no NavMeshSource. The capsule is 2 high
    // with its centre raised by 1, which puts the object's origin at its feet: `at` is a point on
    // the floor.
    NavAgent& Agent(glm::vec3 at) {
        Object& o = scene.CreateObject("agent");
        o.GetTransform().localPosition = at;
        o.AddComponent<CapsuleCollider>(0.5f, 2.f).SetCenter({0, 1, 0});
        return o.AddComponent<NavAgent>();
    }

    // Declared ahead of the two references, because members are initialised in this order and both
    // systems are made by this scene.
    Scene scene;
    PhysicsWorld& physics;
    Navigation& nav;
};

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    NavAgent& agent = Agent({-6, 0, 0});
    agent.stoppingDistance = 1.f;
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent.PathPending() || agent.HasPath());
    // The straight line from x = -6 to x = 6 is already 12 long and the way round is longer, so 11
    // is a lower bound that must hold even while the path is pending.
    EXPECT_GE(agent.RemainingDistance(), 11.f);

    // `previous` starts far above any real distance, so the first reading cannot count as a rise.
    float widest = 0, previous = 1e9f;
    int rises = 0, frames = 0;
    // 1200 frames are 20 seconds of scene time. `frames` reaches that limit only if the loop never
    // breaks, which the check after it relies on.
    for (; frames < 60 * 20; ++frames) {
        scene.RunFrame(1 / 60.f);
        glm::vec3 p = agent.GetTransform().Position();
        widest = std::max(widest, std::abs(p.z));
        // Tests the agent's centre against the wall's own box, not the capsule's side.
        EXPECT_FALSE(std::abs(p.x) < 1.f && std::abs(p.z) < 6.f) << "inside the wall at frame " << frames;
        EXPECT_NEAR(p.y, 0.f, 0.3f);
        // Readings taken while a path is pending are left out of the comparison. Once there is a
        // path, the distance may only shrink, with 1e-3 allowed for rounding.
        if (!agent.PathPending()) {
            if (agent.RemainingDistance() > previous + 1e-3f) ++rises;
            previous = agent.RemainingDistance();
        }
        // Distance alone would end the loop while the agent is still slowing down, and the resting
        // position read below would then be too early. The speed check waits until it stands.
        if (agent.HasPath() && agent.RemainingDistance() <= agent.stoppingDistance && glm::length(agent.Velocity()) < 0.01f)
            break;
    }
    EXPECT_LT(frames, 60 * 20) << "never arrived";
    EXPECT_GT(widest, 6.f);  // it went round the end of the wall
    EXPECT_EQ(rises, 0);
    // Arriving does not drop the path: the agent still has one while it stands at its stopping
    // distance.
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LE(glm::distance(agent.GetTransform().Position(), glm::vec3(6, 0, 0)), 1.f + 1e-3f);
    // With a stopping distance of 1 the agent has to halt short of the target. Ending closer than
    // 0.2 would mean the distance was ignored.
    EXPECT_GT(glm::distance(agent.GetTransform().Position(), glm::vec3(6, 0, 0)), 0.2f);

    // It stays put once there.
    glm::vec3 rest = agent.GetTransform().Position();
    for (int i = 0; i < 60; ++i) scene.RunFrame(1 / 60.f);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), rest), 0.05f);
}

TEST_F(NavTest, StoppedAgentHoldsAndResumesTowardsTheSameDestination) {
    // The line z = 8 runs past the wall's end at z = 6, so the walk is straight and only stopping
    // and resuming are tested.
    NavAgent& agent = Agent({-6, 0, 8});
    ASSERT_TRUE(agent.SetDestination({6, 0, 8}));
    for (int i = 0; i < 30; ++i) scene.RunFrame(1 / 60.f);
    agent.SetStopped(true);
    // One second to come to a halt before the held position is read. Any movement in the 30 frames
    // after that counts as a failure.
    for (int i = 0; i < 60; ++i) scene.RunFrame(1 / 60.f);
    glm::vec3 held = agent.GetTransform().Position();
    for (int i = 0; i < 30; ++i) scene.RunFrame(1 / 60.f);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), held), 1e-3f);
    agent.SetStopped(false);
    // No new SetDestination is made: the agent has to finish the walk with the destination it had
    // before it was stopped.
    for (int i = 0; i < 60 * 8; ++i) scene.RunFrame(1 / 60.f);
    EXPECT_LT(Across(agent.GetTransform().Position(), glm::vec3(6, 0, 8)), 0.2f);
}

TEST_F(NavTest, MovingTheObjectByCodeWarpsTheAgent) {
    NavAgent& agent = Agent({-6, 0, 0});
    // Writes the transform directly, without telling the agent. The next frame must adopt the new
    // place instead of pulling the object back to where the agent was.
    agent.GetTransform().SetPosition({8, 0, 8});
    scene.RunFrame(1 / 60.f);
    EXPECT_LT(Across(agent.GetTransform().Position(), glm::vec3(8, 0, 8)), 0.1f);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The floor ends at 15 on each side, so there is no mesh near 100 and Warp has to report the
    // failure.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
}

TEST_F(NavTest, NearestPointIsFoundOnlyWithinItsDistance) {
    struct Case {
        glm::vec3 point;
        float distance;
        bool found;
    };
    // The distances are chosen around the geometry. The wall's faces are 1 from its centre, so 0.5
    // finds nothing there and 3 does. The floor's edge is about 25 from x = 40, so 5 misses and 30
    // reaches it.
    const Case cases[] = {
        {{5, 0, 5}, 1.f, true},     // on the floor
        {{5, 3, 5}, 4.f, true},     // above it
        {{5, 3, 5}, 1.f, false},    // above it, too far
        {{0, 0, 0}, 3.f, true},     // inside the wall: the nearest free floor
        {{0, 0, 0}, 0.5f, false},
        {{40, 0, 0}, 5.f, false},   // off the floor
        {{40, 0, 0}, 30.f, true},
    };
    for (const Case& c : cases) {
        NavMeshHit hit = nav.SamplePosition(c.point, c.distance);
        EXPECT_EQ(hit.found, c.found) << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.distance;
        if (hit.found) {
            EXPECT_LE(hit.distance, c.distance);
            EXPECT_NEAR(hit.position.y, 0.f, 0.3f);
        } else {
            // A miss gives back the point that was asked for, so `found` is what tells a hit from
            // a miss.
            EXPECT_EQ(hit.position, c.point);
        }
    }
    // The first case finds this same point at this same distance, so the area mask alone causes
    // the miss.
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 1.f, AllAreas & ~1u).found);  // only area 0 exists
}

TEST(NavMeshBuild, ExplicitGeometryPathsAroundObstacleAndFaultsAreExplained) {
    NavMeshGeometry geometry;
    // Corners first, then three indices for each triangle. The order makes the normals point up:
    // for 0, 2, 1 the edges are (20, 0, 20) and (20, 0, 0), whose cross product is (0, 400, 0).
    geometry.AddGround({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    // The last argument holds half sizes: around the centre (0, 1, 0) the box covers x -1 to 1, y
    // 0 to 2 and z -4 to 4.
    geometry.AddObstacleBox(glm::translate(glm::mat4(1.f), {0, 1, 0}), {1, 1, 4});
    auto mesh = NavMesh::Build(geometry);
    ASSERT_GT(mesh->PolygonCount(), 0);
    auto path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    // Start and end alone make two points, so a third means the path bends at least once.
    ASSERT_GE(path.size(), 3u);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    // The straight line is 10 long. Even hugging the box through (-1, 4) and (1, 4) takes about
    // 5.7 + 2 + 5.7 = 13.3, so a path above 10.5 did not go through.
    EXPECT_GT(length, 10.5f);

    EXPECT_THROW(NavMesh::Build(NavMeshGeometry{}), NavMeshBuildError);
    NavMeshGeometry bad;
    // One corner but indices up to 2: the fault is raised when the ground is added, before any
    // build.
    EXPECT_THROW(bad.AddGround({{0, 0, 0}}, {0, 1, 2}), NavMeshBuildError);
    NavMeshGeometry wall;  // only vertical ground: nothing walkable
    // The first triangle lies in the plane z = 0 and the second in x = 0, so both are upright. The
    // geometry is valid and not empty, and the failure has to come from Build.
    wall.AddGround({{0, 0, 0}, {0, 5, 0}, {5, 0, 0}}, {0, 1, 2});
    wall.AddGround({{0, 0, 0}, {0, 0, 5}, {0, 5, 0}}, {0, 1, 2});
    // Caught by hand because the message is checked too. Without the ADD_FAILURE, a build that
    // succeeds would pass unnoticed.
    try {
        NavMesh::Build(wall);
        ADD_FAILURE() << "built a mesh from walls";
    } catch (const NavMeshBuildError& e) {
        EXPECT_NE(std::string(e.what()).find("navigation mesh"), std::string::npos);
    }
}

// A building's solid, tall and wide and turned: its faces alone would leave the floor inside it
// an island of walkable ground, and a walk aimed at the building would try for ever to get in.
TEST(NavMeshBuild, NoGroundInsideASolidIsWalkable) {
    NavMeshGeometry geometry;
    geometry.AddGround({{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}, {-15, 0, 15}}, {0, 2, 1, 0, 3, 2});
    // The centre height equals the half height of 3.1, so the building stands on the ground at y =
    // 0.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.f), {0, 3.1f, 0}), glm::radians(-22.f), {0, 1, 0});
    geometry.AddObstacleBox(turned, {2.8f, 3.1f, 2.8f});
    // A roof on posts is not filled: the ground under it stays walkable.
    geometry.AddObstacleBox(glm::translate(glm::mat4(1.f), {9, 3.5f, 9}), {2.5f, 0.2f, 2.5f});
    auto mesh = NavMesh::Build(geometry);

    // The solid's faces are 2.8 from its centre whatever the turn, so a search of 1.5 stays inside
    // the footprint and must find nothing.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 1.5f).found) << "ground inside the solid";
    const NavMeshHit beside = mesh->SamplePosition({0, 0, 0}, 12.f);
    ASSERT_TRUE(beside.found);
    EXPECT_GT(glm::length(glm::vec2(beside.position.x, beside.position.z)), 2.8f) << "the nearest ground is outside";
    // The roof's underside is at 3.3 and its edges are 2.5 from this point. A reach of 0.2 can
    // only be met by the ground below it, not by ground beside the roof.
    EXPECT_TRUE(mesh->SamplePosition({9, 0, 9}, 0.2f).found) << "under the roof";
}

// A floor with a wall; `wallZ` moves the wall.
NavMeshGeometry Layout(float wallZ) {
    // Equal arguments give equal geometry, which the cache tests need for a matching key. At 0 the
    // wall covers z -4 to 4; at 5 it covers z 1 to 9.
    NavMeshGeometry geometry;
    geometry.AddGround({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    geometry.AddObstacleBox(glm::translate(glm::mat4(1.f), {0, 1, wallZ}), {1, 1, 4});
    return geometry;
}

class NavMeshCache : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quorrin-navcache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the test, so tests do not share a file. Clearing it first
        // keeps leftovers of an interrupted run from being read as a valid cache.
        std::filesystem::remove_all(folder);
        file = folder / "cache" / "navmesh.bin";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<char> Bytes() const {
        // Binary, so that no byte is translated on the way in. A file that cannot be opened gives
        // an empty vector.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::vector<char>& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the next BuildCached. Truncating matters for the shortened damages, which would
        // otherwise keep the old tail.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder, file;
};

TEST_F(NavMeshCache, TheSameLayoutIsReadBackAndAChangedOneIsBuiltAgain) {
    auto built = NavMesh::BuildCached(Layout(0), {}, file);
    EXPECT_FALSE(built->FromCache());
    // SetUp creates neither the folder nor its `cache` subfolder, so BuildCached has to make both.
    ASSERT_TRUE(std::filesystem::exists(file));

    auto read = NavMesh::BuildCached(Layout(0), {}, file);
    EXPECT_TRUE(read->FromCache());
    EXPECT_EQ(read->PolygonCount(), built->PolygonCount());
    EXPECT_EQ(read->FindPath({-5, 0, 0}, {5, 0, 0}), built->FindPath({-5, 0, 0}, {5, 0, 0}));

    auto moved = NavMesh::BuildCached(Layout(5), {}, file);
    EXPECT_FALSE(moved->FromCache()) << "the wall moved";
    EXPECT_NE(moved->FindPath({-5, 0, 0}, {5, 0, 0}), built->FindPath({-5, 0, 0}, {5, 0, 0}));
    // The build for the moved wall replaced the file's content, so the same path now serves this
    // layout.
    EXPECT_TRUE(NavMesh::BuildCached(Layout(5), {}, file)->FromCache());

    NavMeshBuildSettings wider;
    // The geometry is unchanged here. Only the radius differs, which shows that the settings are
    // part of what the file is matched against.
    wider.agentRadius = 1.f;
    EXPECT_FALSE(NavMesh::BuildCached(Layout(5), wider, file)->FromCache()) << "the settings changed";
}

// FNV-1a, as the file's checksum: lets the test forge a file that passes it.
std::uint64_t Fnv(const char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended and
    // flip the upper bits of `h` as well.
    for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    return h;
}

TEST_F(NavMeshCache, ADamagedFileIsNeverUsedAndIsRewritten) {
    constexpr std::size_t kHeader = 32;  // magic, format, size, key, checksum
    const std::vector<std::pair<const char*, std::function<void(std::vector<char>&)>>> damages = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"header only", [](std::vector<char>& b) { b.resize(kHeader); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"one byte flipped", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"not a cache", [](std::vector<char>& b) { std::fill(b.begin(), b.end(), 'x'); }},
        // Passes the checksum, but its polygon count promises more than the file holds.
        {"forged count",
         [](std::vector<char>& b) {
             // The count becomes 262144 while the data keeps its length. memcpy is used because a
             // byte buffer promises no alignment for an int.
             int lie = 1 << 18;
             std::memcpy(&b[kHeader + offsetof(dtMeshHeader, polyCount)], &lie, sizeof lie);
             // Summed after the count is changed and over everything behind the header. The result
             // goes into the header's last 8 bytes, 24 to 31.
             std::uint64_t sum = Fnv(&b[kHeader], b.size() - kHeader);
             std::memcpy(&b[24], &sum, sizeof sum);
         }},
    };
    // Built without a cache, so it cannot be affected by any of the damaged files.
    const auto reference = NavMesh::Build(Layout(0))->FindPath({-5, 0, 0}, {5, 0, 0});
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Makes sure a good file is there to damage. In the first round this call builds it; later
        // rounds find the one rewritten by the round before.
        NavMesh::BuildCached(Layout(0), {}, file);
        std::vector<char> bytes = Bytes();
        damage(bytes);
        Write(bytes);
        auto mesh = NavMesh::BuildCached(Layout(0), {}, file);
        EXPECT_FALSE(mesh->FromCache());
        EXPECT_EQ(mesh->FindPath({-5, 0, 0}, {5, 0, 0}), reference);
        EXPECT_TRUE(NavMesh::BuildCached(Layout(0), {}, file)->FromCache()) << "the file was rewritten";
    }
}

TEST_F(NavMeshCache, AFileThatCannotBeWrittenOnlyCostsABuild) {
    std::filesystem::create_directories(folder);
    // A plain file takes the name of the folder that the cache file needs, so that folder cannot
    // be created and nothing can be stored.
    std::ofstream(folder / "cache") << "a file where the folder should be";
    auto mesh = NavMesh::BuildCached(Layout(0), {}, file);
    EXPECT_FALSE(mesh->FromCache());
    EXPECT_GT(mesh->PolygonCount(), 0);
    // The second call has to build as well, since the first could not leave a file behind.
    EXPECT_FALSE(NavMesh::BuildCached(Layout(0), {}, file)->FromCache());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A scene whose map is made by a recipe: solids on layer 2 are obstacles unless they move.
class SceneRecipe : public ::testing::Test {
protected:
    // The floor is ground through its NavMeshSource, while obstacles are picked by layer and need
    // no such component. Nothing is built here: each test adds its solids first and then builds.
    SceneRecipe() : nav(scene.AddSystem<Navigation>()) {
        scene.AddSystem<PhysicsWorld>();
        folder = std::filesystem::temp_directory_path() /
                 ("quorrin-navrecipe-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        Object& floor = scene.CreateObject("floor");
        floor.GetTransform().localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>(glm::vec3(30, 1, 30));
        floor.AddComponent<NavMeshSource>(NavRole::Ground);
        recipe.obstacleLayers = 1u << 2;
        recipe.cacheFile = folder / "navmesh.bin";
        // A file of its own for rebuilds, so that they do not overwrite the one that
        // BuildFromScene reads back.
        recipe.rebuildCacheFile = folder / "navmesh-later.bin";
    }
    ~SceneRecipe() override { std::filesystem::remove_all(folder); }

    // A cube of side 2 raised by 1, so it stands on the floor at `at`. The default layer is the
    // one the recipe carves. The object is returned so that a test can change it before building.
    Object& Solid(const char* name, glm::vec3 at, int layer = 2) {
        Object& o = scene.CreateObject(name);
        o.layer = layer;
        o.GetTransform().localPosition = at + glm::vec3(0, 1, 0);
        o.AddComponent<BoxCollider>(glm::vec3(2));
        return o;
    }
    // The reach of 0.5 is less than the cube's half width of 1, so asking at the centre of a
    // carved cube cannot find the floor beside it.
    bool Walkable(glm::vec3 at) { return nav.SamplePosition(at, 0.5f).found; }

    Scene scene;
    Navigation& nav;
    SceneNavRecipe recipe;
    std::filesystem::path folder;
};

TEST_F(SceneRecipe, StaticSolidsOnObstacleLayersAreCarvedAndMovingOrOtherOnesAreNot) {
    Solid("post", {6, 0, 0});
    // A kinematic body counts as moving even though it stands still in this test.
    Solid("body", {-6, 0, 0}).AddComponent<RigidBody>().SetKinematic(true);
    Solid("sensor", {0, 0, 6}).GetComponent<BoxCollider>()->SetTrigger(true);
    Solid("character", {0, 0, -6}, 3);
    Solid("hidden", {6, 0, 6}).SetActive(false);
    nav.BuildFromScene(scene, recipe);
    EXPECT_FALSE(Walkable({6, 0, 0}));
    for (glm::vec3 open : {glm::vec3(-6, 0, 0), glm::vec3(0, 0, 6), glm::vec3(0, 0, -6), glm::vec3(6, 0, 6)})
        EXPECT_TRUE(Walkable(open)) << open.x << ", " << open.z;
}

TEST_F(SceneRecipe, ARebuildSeesANewSolidAndItsCacheKeyFollowsTheGeometry) {
    nav.BuildFromScene(scene, recipe);
    EXPECT_FALSE(nav.Mesh()->FromCache());
    nav.BuildFromScene(scene, recipe);
    EXPECT_TRUE(nav.Mesh()->FromCache()) << "the same scene reads its mesh back";

    // In the background the old mesh stays until the new one takes over, a fixed count of
    // frames later.
    Object& shed = Solid("shed", {5, 0, 5});
    nav.RequestRebuildInBackground();
    EXPECT_TRUE(Walkable({5, 0, 5})) << "the rebuild waits for the frame";
    // Runs one frame fewer than kRebuildFrames, so the single frame after the checks is the one on
    // which the new mesh must appear.
    for (int i = 0; i + 1 < Navigation::kRebuildFrames; ++i) scene.RunFrame(1.f / 60.f);
    EXPECT_TRUE(Walkable({5, 0, 5})) << "the old mesh stays until the new one takes over";
    EXPECT_TRUE(nav.RebuildPending());
    scene.RunFrame(1.f / 60.f);
    // The two direct BuildFromScene calls are not counted, only the requested rebuild.
    EXPECT_EQ(nav.RebuildCount(), 1);
    EXPECT_FALSE(nav.RebuildPending());
    EXPECT_FALSE(nav.Mesh()->FromCache()) << "a new solid is a new key";
    EXPECT_FALSE(Walkable({5, 0, 5}));

    // A rebuild asked for now is in before the next frame's crowd moves, and overtakes one on
    // its way in the background.
    shed.GetTransform().localPosition = {-5, 1, -5};
    nav.RequestRebuildInBackground();
    scene.RunFrame(1.f / 60.f);
    nav.RequestRebuild();
    scene.RunFrame(1.f / 60.f);
    EXPECT_FALSE(nav.RebuildPending());
    // Two and not three: the background rebuild that was overtaken never counts as finished.
    EXPECT_EQ(nav.RebuildCount(), 2);
    EXPECT_TRUE(Walkable({5, 0, 5}));
    EXPECT_FALSE(Walkable({-5, 0, -5}));
    nav.RequestRebuild();
    scene.RunFrame(1.f / 60.f);
    // This rebuild finds the file the last one wrote, since the shed has not moved.
    EXPECT_TRUE(nav.Mesh()->FromCache()) << "nothing changed since";
    // The launch's file still holds the launch's scene.
    shed.SetActive(false);
    // With the shed inactive the scene is the bare floor again, as at the first build. The load
    // succeeds because the rebuilds in between wrote to the other file.
    nav.BuildFromScene(scene, recipe);
    EXPECT_TRUE(nav.Mesh()->FromCache());
}

}  // namespace
}  // namespace engine
