/*
 * Checks contacts, queries and body motion by running small scenes and counting callbacks. Objects
 * made by the fixture carry a ContactLog, which the physics world calls during its fixed steps and
 * which the tests read between frames. Frames and fixed steps need not match one to one, so tests
 * that expect an exact number of calls compare it with the change in StepCount. Transforms are
 * often written directly, and both the next step and the next query must pick up the new place.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Counts the contact calls its object receives, by the other object's name.
struct ContactLog : Component {
    // Keyed by name, so objects that share a name are counted together. Reading with [] adds a
    // zero entry, so a check with empty() has to come before any such read.
    std::map<std::string, int> enters, stays, exits, collisions;
    std::vector<bool> otherWasTrigger;
    void OnTriggerEnter(Object& other) override { ++enters[other.Name()]; }
    void OnTriggerStay(Object& other) override {
        ++stays[other.Name()];
        auto* world = GetScene().GetSystem<PhysicsWorld>();
        // One entry for each stay call. OtherCollider names the volume met in the current call, so
        // it is asked for here and not after the frame. A null counts as no trigger.
        otherWasTrigger.push_back(world->OtherCollider() && world->OtherCollider()->IsTrigger());
    }
    void OnTriggerExit(Object& other) override { ++exits[other.Name()]; }
    void OnCollisionStay(Object& other) override { ++collisions[other.Name()]; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(scene.AddSystem<PhysicsWorld>()) {}

    // Without `kinematic` the object gets no RigidBody and is a static collider. The log is added
    // in every case, so Log works on whatever this returns.
    Object& Sphere(const std::string& name, glm::vec3 at, float radius, bool trigger, bool kinematic) {
        Object& o = scene.CreateObject(name);
        o.GetTransform().localPosition = at;
        o.AddComponent<SphereCollider>(radius).SetTrigger(trigger);
        if (kinematic) o.AddComponent<RigidBody>().SetKinematic(true);
        o.AddComponent<ContactLog>();
        return o;
    }
    // Dereferences without a check: only for objects that have a ContactLog, which the rocks and
    // the ground in these tests do not.
    static ContactLog& Log(Object& o) { return *o.GetComponent<ContactLog>(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(1 / 60.f);
    }
    // Frames up to and including the next fixed step.
    void Step() {
        // A frame may pass without a fixed step, so this goes on until the count changes and runs
        // at least one frame.
        const std::uint64_t steps = world.StepCount();
        while (world.StepCount() == steps) scene.RunFrame(1 / 60.f);
    }

    Scene scene;
    PhysicsWorld& world;
};

TEST_F(PhysicsTest, TriggerSeesEnterEveryStayAndOneExitOnBothSides) {
    Object& zone = Sphere("zone", {0, 0, 0}, 1.f, true, false);
    Object& walker = Sphere("walker", {-5, 0, 0}, 0.5f, false, true);
    // The radii add up to 1.5 and the centres are 5 apart, so nothing may be reported yet.
    Run(3);
    EXPECT_TRUE(Log(zone).enters.empty());

    walker.GetTransform().localPosition = {0, 0, 0};
    // Read after the move but before any frame, so `steps` includes the step on which the walker
    // enters.
    const std::uint64_t before = world.StepCount();
    Run(30);
    const int steps = static_cast<int>(world.StepCount() - before);
    EXPECT_EQ(Log(zone).enters["walker"], 1);
    EXPECT_EQ(Log(walker).enters["zone"], 1);
    EXPECT_EQ(Log(zone).stays["walker"], steps);  // the entering step included
    EXPECT_EQ(Log(zone).exits["walker"], 0);

    walker.GetTransform().localPosition = {5, 0, 0};
    Run(3);
    EXPECT_EQ(Log(zone).exits["walker"], 1);
    EXPECT_EQ(Log(walker).exits["zone"], 1);
    // Unchanged since the walker was inside: the step that reports the exit must not report a stay
    // as well.
    EXPECT_EQ(Log(zone).stays["walker"], steps);
}

// Each way a body can leave without moving ends the pair at once, and the survivor hears it.
TEST_F(PhysicsTest, BodyThatStopsExistingInsideATriggerExitsOnce) {
    const std::vector<std::pair<std::string, std::function<void(Object&)>>> ways = {
        {"destroyed", [](Object& o) { o.GetScene().Destroy(o); }},
        {"collider disabled", [](Object& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        {"object deactivated", [](Object& o) { o.SetActive(false); }},
    };
    for (auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        // A fresh scene for each way, so a body removed in one round cannot affect the next. The
        // fixture's own scene is not used.
        Scene local;
        local.AddSystem<PhysicsWorld>();
        Object& zone = local.CreateObject("zone");
        zone.AddComponent<SphereCollider>(2.f).SetTrigger(true);
        auto& log = zone.AddComponent<ContactLog>();
        Object& body = local.CreateObject("body");
        body.AddComponent<CapsuleCollider>();
        body.AddComponent<RigidBody>().SetKinematic(true);
        for (int i = 0; i < 5; ++i) local.RunFrame(1 / 60.f);
        ASSERT_EQ(log.enters["body"], 1);

        // From here on only `log` is read, since one of the ways destroys the body. The log
        // belongs to the zone, which stays.
        end(body);
        for (int i = 0; i < 10; ++i) local.RunFrame(1 / 60.f);
        EXPECT_EQ(log.exits["body"], 1);
        // Read after the body has left and compared ten frames later: the pair must be gone, not
        // merely reported once.
        int stays = log.stays["body"];
        for (int i = 0; i < 10; ++i) local.RunFrame(1 / 60.f);
        EXPECT_EQ(log.stays["body"], stays);
        EXPECT_EQ(log.exits["body"], 1);
    }
}

TEST_F(PhysicsTest, DisabledTriggerTellsTheBodyInsideAndReentersWhenEnabled) {
    Object& zone = Sphere("zone", {0, 0, 0}, 1.f, true, false);
    Object& walker = Sphere("walker", {0, 0, 0}, 0.5f, false, true);
    Run(3);
    zone.GetComponent<SphereCollider>()->SetEnabled(false);
    // No frame runs between disabling and this check, so the exit has to be delivered inside
    // SetEnabled.
    EXPECT_EQ(Log(walker).exits["zone"], 1);
    zone.GetComponent<SphereCollider>()->SetEnabled(true);
    Run(3);
    // Two in total: one from the first frames and one after the zone was enabled again.
    EXPECT_EQ(Log(walker).enters["zone"], 2);
}

TEST_F(PhysicsTest, TriggerDetectsStaticCollidersAndTellsWhenTheOtherIsATrigger) {
    Object& zone = Sphere("zone", {0, 0, 0}, 1.f, true, false);
    Object& rock = scene.CreateObject("rock");
    rock.AddComponent<BoxCollider>(glm::vec3(1.f));
    // Neither zone nor the rock has a RigidBody. The centres of the zones are 0.5 apart and their
    // radii add up to 2, so all three volumes overlap.
    Sphere("other zone", {0.5f, 0, 0}, 1.f, true, false);
    Run(3);
    EXPECT_EQ(Log(zone).enters["rock"], 1);
    EXPECT_EQ(Log(zone).enters["other zone"], 1);
    // Stays alternate per pair; both kinds of other volume were reported.
    EXPECT_NE(std::count(Log(zone).otherWasTrigger.begin(), Log(zone).otherWasTrigger.end(), true), 0);
    // Both checks together show that OtherCollider changes with the pair: true for the other zone
    // and false for the rock.
    EXPECT_NE(std::count(Log(zone).otherWasTrigger.begin(), Log(zone).otherWasTrigger.end(), false), 0);
}

TEST_F(PhysicsTest, TouchingKinematicCapsulesReportCollisionStayEachStep) {
    auto capsule = [this](const std::string& name, float x) -> Object& {
        Object& o = scene.CreateObject(name);
        o.GetTransform().localPosition = {x, 1, 0};
        o.AddComponent<CapsuleCollider>(0.5f, 2.f);
        o.AddComponent<RigidBody>().SetKinematic(true);
        o.AddComponent<ContactLog>();
        return o;
    };
    Object& a = capsule("a", 0.f);
    // The radii add up to 1 and the centres are 0.9 apart, so the capsules overlap by 0.1. Both
    // are kinematic, and the count below needs them to stay in touch on every step.
    Object& b = capsule("b", 0.9f);
    const std::uint64_t before = world.StepCount();
    Run(30);
    const int steps = static_cast<int>(world.StepCount() - before);
    EXPECT_EQ(Log(a).collisions["b"], steps);
    EXPECT_EQ(Log(b).collisions["a"], steps);
    // Two solid volumes report collisions only, so no trigger entry may appear.
    EXPECT_TRUE(Log(a).enters.empty());

    b.GetTransform().localPosition.x = 3.f;
    Run(10);
    // At 3 apart they no longer touch, so ten more frames must not add to the count.
    EXPECT_EQ(Log(a).collisions["b"], steps);
}

TEST_F(PhysicsTest, ResizedCapsuleReachesWhatItDidNotBefore) {
    Object& body = scene.CreateObject("body");
    body.GetTransform().localPosition = {0, 1, 0};
    auto& capsule = body.AddComponent<CapsuleCollider>(0.5f, 2.f);
    body.AddComponent<RigidBody>().SetKinematic(true);
    // The zone's lowest point is 2.8 - 0.5 = 2.3. The capsule is centred at y = 1, so at height 2
    // its top is at 2, short by 0.3.
    Object& zone = Sphere("zone", {0, 2.8f, 0}, 0.5f, true, false);
    Run(3);
    EXPECT_EQ(Log(zone).enters["body"], 0);
    // At height 3 the top rises to 1 + 1.5 = 2.5, which is 0.2 into the zone. The body itself is
    // not moved, so the resize alone has to bring on the new contact.
    capsule.SetHeight(3.f);
    Run(3);
    EXPECT_EQ(Log(zone).enters["body"], 1);
    EXPECT_NEAR(capsule.WorldBounds().Max().y, 2.5f, 1e-4f);
}

TEST_F(PhysicsTest, RayCastHonoursMaskDistanceAndTriggers) {
    auto wall = [this](const std::string& name, float z, int layer, bool trigger) -> Object& {
        Object& o = scene.CreateObject(name);
        o.layer = layer;
        o.GetTransform().localPosition = {0, 0, z};
        o.AddComponent<BoxCollider>(glm::vec3(2, 2, 0.2f)).SetTrigger(trigger);
        return o;
    };
    wall("mist", -2.f, 0, true);
    wall("glass", -4.f, 3, false);
    wall("stone", -8.f, 0, false);
    const Ray ray{{0, 0, 0}, {0, 0, -1}};

    // By default triggers are skipped, so the ray passes the mist at -2. The glass is 0.2 thick
    // and centred at -4, so its near face lies at -3.9 and its normal points back along +z.
    auto hit = world.RayCast(ray, 30.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "glass");
    EXPECT_NEAR(hit->distance, 3.9f, 1e-3f);
    EXPECT_NEAR(hit->point.z, -3.9f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, 1.f, 1e-3f);

    hit = world.RayCast(ray, 30.f, AllLayers & ~LayerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "stone");
    // The stone's near face is at 7.9, beyond the length of 7.
    EXPECT_FALSE(world.RayCast(ray, 7.f, AllLayers & ~LayerBit(3)));

    hit = world.RayCast(ray, 30.f, AllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "mist");
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedThisFrame) {
    Object& target = scene.CreateObject("target");
    target.AddComponent<SphereCollider>(0.5f);
    target.GetTransform().localPosition = {10, 0, 0};
    // No frame has run since the collider was added and the object moved. The query has to bring
    // the volume to its object by itself.
    auto found = world.OverlapSphere({10, 0, 0}, 1.f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->GetObject(), &target);
    EXPECT_TRUE(world.OverlapSphere({10, 0, 0}, 1.f, AllLayers & ~LayerBit(0)).empty());
    // The volume was added while the object stood at the origin, so nothing may be left behind
    // there.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.f).empty());
}

TEST_F(PhysicsTest, ThrownBodyLandsAndComesToRest) {
    Object& ground = scene.CreateObject("ground");
    ground.GetTransform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider>(glm::vec3(100, 1, 100));

    Object& ball = scene.CreateObject("ball");
    ball.GetTransform().localPosition = {0, 1, 0};
    ball.AddComponent<SphereCollider>(0.5f);
    auto& body = ball.AddComponent<RigidBody>();
    auto& log = ball.AddComponent<ContactLog>();
    body.SetDrag(1.f);
    body.SetAngularDrag(1.f);
    // Applied once, before the first step. The sideways part is what carries the ball beyond x =
    // 0.5 by the time it rests.
    body.AddForce(glm::vec3(0, 1000, 0) + glm::vec3(80, 0, 0));
    body.AddTorque(glm::vec3(0, 0, 10000));

    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        scene.RunFrame(1 / 60.f);
        highest = std::max(highest, ball.GetTransform().Position().y);
        // Checked after every frame of the flight: the torque must not push the spin past the
        // body's own limit.
        EXPECT_LE(glm::length(body.AngularVelocity()), body.MaxAngularVelocity() + 1e-3f);
    }
    EXPECT_GT(highest, 5.f);
    // Allows up to 30 seconds to fall asleep. The loop ends either way, so the check after it
    // decides.
    int frames = 0;
    while (!body.IsSleeping() && frames++ < 60 * 30) scene.RunFrame(1 / 60.f);
    EXPECT_TRUE(body.IsSleeping());
    // The ground's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_GT(ball.GetTransform().Position().x, 0.5f);
    EXPECT_GT(log.collisions["ground"], 0);

    // Asleep, it still touches the ground every step, and nothing is moved for it.
    const int before = log.collisions["ground"];
    const std::uint64_t steps = world.StepCount();
    Run(30);
    EXPECT_EQ(log.collisions["ground"] - before, static_cast<int>(world.StepCount() - steps));
    EXPECT_EQ(world.LastStep().volumesPlaced, 0u);
}

TEST_F(PhysicsTest, SceneryAtRestCostsNothingAndStillMeetsWhatMoves) {
    // Forty overlapping rocks, half of them promised static: none of them pair with another.
    for (int i = 0; i < 40; ++i) {
        Object& rock = scene.CreateObject("rock");
        // The rocks are 1 wide and 0.5 apart, so each overlaps its neighbours. They have no
        // RigidBody, and even those without the static flag must form no pairs.
        rock.GetTransform().localPosition = {i * 0.5f, 0, 0};
        rock.isStatic = i % 2 == 0;
        rock.AddComponent<BoxCollider>(glm::vec3(1.f));
    }
    Run(3);
    EXPECT_EQ(world.LastStep().candidatePairs, 0u);
    EXPECT_EQ(world.LastStep().volumesPlaced, 0u);

    // A walker crossing them meets each it touches, and only it is moved.
    Object& walker = Sphere("walker", {-3, 0, 0}, 0.4f, true, true);
    Run(3);
    walker.GetTransform().localPosition = {4.f, 0, 0};
    Step();
    // Only the walker was moved, so one volume is placed and the forty rocks are left alone.
    EXPECT_EQ(world.LastStep().volumesPlaced, 1u);
    // At x = 4 the walker covers 3.6 to 4.4. The rock at 3 ends at 3.5 and the rock at 5 begins at
    // 4.5, so both stay out of reach. All three hits share the name "rock" and add up under one
    // key.
    EXPECT_EQ(Log(walker).enters["rock"], 3) << "the rocks at 3.5, 4 and 4.5 reach it";
}

// A query brings a moved volume to its object before the step does: the step must still see it
// has moved.
TEST_F(PhysicsTest, AVolumeMovedAndQueriedBeforeTheStepMeetsWhatItReached) {
    Object& zone = Sphere("zone", {0, 0, 0}, 1.f, true, false);
    Object& walker = Sphere("walker", {-5, 0, 0}, 0.5f, false, true);
    Run(5);
    walker.GetTransform().localPosition = {0, 0, 0};
    // The result is not used: the cast only makes the world place the moved walker before the
    // step.
    world.RayCast({{0, 10, 0}, {0, -1, 0}}, 20.f);
    Step();
    EXPECT_EQ(Log(zone).enters["walker"], 1);
    // A small move that stays inside, so the pair is known and still touching before the walker is
    // taken out.
    walker.GetTransform().localPosition = {0.1f, 0, 0};
    Step();
    // Apart, with their bounds still overlapping: only a new test tells.
    walker.GetTransform().localPosition = {1.1f, 1.1f, 0};
    // At (1.1, 1.1) the distance is about 1.56 against radii of 1.5, so the spheres are apart. The
    // boxes still overlap, as the walker's begins at 0.6 and the zone's ends at 1. This query
    // places the volume ahead of the step once more.
    world.OverlapSphere({5, 0, 0}, 0.1f);
    Step();
    EXPECT_EQ(Log(zone).exits["walker"], 1);
}

TEST_F(PhysicsTest, BodyWithoutGravityFloatsAndTriggerRidesAlong) {
    Object& ball = scene.CreateObject("ball");
    ball.GetTransform().localPosition = {0, 5, 0};
    ball.AddComponent<SphereCollider>(0.5f);
    // A second, larger volume on the same object: the inner sphere is solid and this one only
    // reports.
    ball.AddComponent<SphereCollider>(1.f).SetTrigger(true);
    auto& body = ball.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Object& post = Sphere("post", {3, 5, 0}, 0.1f, false, false);
    Run(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.f, 1e-3f);
    // One second at speed 1 should bring it close to x = 1. The margin of 0.1 leaves room for a
    // small loss.
    EXPECT_GT(ball.GetTransform().Position().x, 0.9f);
    Run(90);
    // The trigger reaches the post when the ball is at 3 - 1 - 0.1 = 1.9, which it passes within
    // these 2.5 seconds. This shows that the trigger moves with the body.
    EXPECT_EQ(Log(post).enters["ball"], 1);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideReportNothing) {
    // Switched off before either object exists. The two spheres share one centre, so only the
    // layer rule can keep them from reporting.
    world.SetLayerCollision(1, 2, false);
    Object& zone = Sphere("zone", {0, 0, 0}, 1.f, true, false);
    zone.layer = 1;
    Object& walker = Sphere("walker", {0, 0, 0}, 0.5f, false, true);
    walker.layer = 2;
    Run(3);
    EXPECT_TRUE(Log(zone).enters.empty());
    // Only the layer number changes, while position and colliders stay as they were. The world has
    // to notice it and start the pair.
    walker.layer = 0;
    Run(3);
    EXPECT_EQ(Log(zone).enters["walker"], 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A triangle mesh keeps what it was built from across rebuilds that leave its scale alone, and
// takes a new scale when one comes: rays meet it where it is each time.
TEST_F(PhysicsTest, AMeshVolumeRebuiltMeetsRaysWhereItIsNow) {
    Object& floor = scene.CreateObject("floor");
    floor.layer = 2;
    std::vector<glm::vec3> corners = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    floor.AddComponent<MeshCollider>(corners, std::vector<int>{0, 2, 1, 0, 3, 2});
    // The mesh ends at x = 1, so the first ray comes down on it and the second passes 0.5 beside
    // it until the floor is scaled.
    const Ray inside{{0.5f, 3, 0.5f}, {0, -1, 0}}, beyond{{1.5f, 3, 0.5f}, {0, -1, 0}};
    // Gives the height of the hit, or nothing on a miss. No frame runs in this test, so each cast
    // has to see the volumes as the lines before it left them.
    auto hitsAt = [&](const Ray& ray) -> std::optional<float> {
        if (auto hit = world.RayCast(ray, 10.f)) return hit->point.y;
        return std::nullopt;
    };
    ASSERT_TRUE(hitsAt(inside));
    EXPECT_NEAR(*hitsAt(inside), 0.f, 1e-4f);

    // The new box is tiny and a trigger, so neither ray can hit it and the answers still come from
    // the mesh.
    floor.AddComponent<BoxCollider>(glm::vec3(0.1f)).SetTrigger(true);  // the object's volumes are built again
    world.SetLayerCollision(2, 5, false);                               // and those of its layer
    floor.AddComponent<RigidBody>().SetKinematic(true);
    ASSERT_TRUE(hitsAt(inside)) << "the kept mesh still stands";
    // The scale is still 1, so the rebuilds must not have made the mesh any larger.
    EXPECT_FALSE(hitsAt(beyond));

    // Doubling x moves the edge from 1 to 2, so the ray at 1.5 now lands on the floor, at its
    // raised height of 0.5.
    floor.GetTransform().localScale = {2, 1, 2};
    floor.GetTransform().localPosition.y = 0.5f;
    ASSERT_TRUE(hitsAt(beyond)) << "the mesh was made again at its new size";
    EXPECT_NEAR(*hitsAt(beyond), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
