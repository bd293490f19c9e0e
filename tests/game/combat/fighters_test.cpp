/*
 * Checks the building blocks of combat in a small scene: first the formulas that turn a level into
 * numbers, then hitboxes, turning, nav-mesh points and small scene behaviours. The fixture makes
 * the harness scene the current GameScene and gives it physics; a test then places its objects,
 * steps frames of a 60th of a second and reads the results. Objects that may vanish are watched
 * through handles, which turn false once the object is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/game_character.h"
#include "game/combat/hitbox.h"
#include "game/combat/scene_behaviours.h"
#include "game/core/game_scene.h"
#include "support/harness.h"

namespace {

using namespace quorrin;
constexpr std::uint32_t kMaxLevel = std::numeric_limits<std::uint32_t>::max();

TEST(CombatStatsCalculator, EveryLevelASaveCanHoldGivesAFiniteResultInRange) {
    struct Row {
        std::uint32_t level;
        std::int32_t health;
        float damage, castDelay, critChance;
    };
    // The rows follow 100 + 10 x level, 10 + level, 1 - 0.05 x level and 0.1 + 0.03 x level. Level
    // 18 is where the delay first meets its floor (1 - 0.9 = 0.1), level 30 where the crit chance
    // meets its cap (0.1 + 0.9 = 1). The damage of the last row is 4294967305 rounded to the
    // nearest float.
    const Row rows[] = {
        {0, 100, 10.f, 1.f, 0.1f},
        {1, 110, 11.f, 0.95f, 0.13f},
        {17, 270, 27.f, 0.15f, 0.61f},
        {18, 280, 28.f, 0.1f, 0.64f},
        {30, 400, 40.f, 0.1f, 1.f},
        {40, 500, 50.f, 0.1f, 1.f},
        // Ten times the level passes 32 bits: the health holds at the largest it can be.
        {kMaxLevel, std::numeric_limits<std::int32_t>::max(), 4294967296.f, 0.1f, 1.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(CombatStatsCalculator::Health(r.level), r.health);
        EXPECT_FLOAT_EQ(CombatStatsCalculator::Damage(r.level), r.damage);
        EXPECT_NEAR(CombatStatsCalculator::CastDelay(r.level), r.castDelay, 1e-6f);
        EXPECT_NEAR(CombatStatsCalculator::CritChance(r.level), r.critChance, 1e-6f);
        // The bounds are checked without tolerance: a delay of 0.0999995 would pass the comparison
        // above and still be below the floor.
        EXPECT_GE(CombatStatsCalculator::CastDelay(r.level), 0.1f);
        EXPECT_LE(CombatStatsCalculator::CritChance(r.level), 1.f);
    }
}

TEST(DamageMultiplier, IsTheBossLevelToThePowerOfAThirdOrSo) {
    EXPECT_EQ(GameCharacter::DamageMultiplier(0), 0.f) << "a boss at level 0 deals no contact damage";
    EXPECT_FLOAT_EQ(GameCharacter::DamageMultiplier(1), 1.f);
    // 10 to the power 0.3 is 1.995; a true cube root would give 2.154 and fail here.
    EXPECT_NEAR(GameCharacter::DamageMultiplier(10), 1.995f, 1e-3f);
    EXPECT_TRUE(std::isfinite(GameCharacter::DamageMultiplier(kMaxLevel)));
}

// A fighter that counts the hits it takes.
struct Dummy : Target, IDamageable<float> {
    int hits = 0;
    float taken = 0;
    bool lastCrit = false;
    void Damage(float amount, bool isCrit) override {
        ++hits;
        taken += amount;
        lastCrit = isCrit;
    }
};
// A character of a side that cannot be hurt (a camel, a villager).
struct Bystander : GameCharacter {};

class FighterTest : public ::testing::Test {
protected:
    // Hitbox::Create and GameCharacter's static helpers are given no scene, so the current one has
    // to be set before a test body runs.
    void SetUp() override {
        GameScene::Set(&h.scene);
        h.scene.AddSystem<engine::PhysicsWorld>();
    }
    // The scene is emptied while it is still the current one, so whatever runs as objects are
    // destroyed can still look it up. Then the pointer is dropped, because the harness dies with
    // the fixture.
    void TearDown() override {
        h.scene.Clear();
        GameScene::Set(nullptr);
    }
    // T needs a combatTeam member. The body is kinematic, so it stays where it is put instead of
    // falling; a height of 2 means that a centre at y = 1 has its feet at 0. The scene owns the
    // object.
    template <class T = Dummy>
    T& Character(const char* name, glm::vec3 at, CombatTeam team) {
        auto& o = h.scene.CreateObject(name);
        o.GetTransform().localPosition = at;
        o.AddComponent<engine::CapsuleCollider>(0.5f, 2.f);
        o.AddComponent<engine::RigidBody>().SetKinematic(true);
        auto& c = o.AddComponent<T>();
        c.combatTeam = team;
        return c;
    }
    // The radius is fixed at 2 and the hit is a crit, so a receiver whose flag stays false was not
    // told. Keep a handle to the result, not the reference: the hitbox removes itself.
    Hitbox& Swing(glm::vec3 at, CombatTeam team, float power = 30, float duration = 1) {
        AttackData<float> attack;
        attack.radius = 2;
        attack.power = power;
        attack.duration = duration;
        attack.isCrit = true;
        attack.position = at;
        attack.CombatTeam = team;
        return Hitbox::Create(attack);
    }
    static bool Alive(const engine::Handle<Hitbox>& h) { return static_cast<bool>(h); }

    testing_support::Harness h;
};

TEST_F(FighterTest, AHitboxDamagesOneCharacterOfTheOtherTeamAndIsGone) {
    Dummy& a = Character("A", {0, 1, 0}, CombatTeam::Enemy);
    Dummy& b = Character("B", {0.5f, 1, 0}, CombatTeam::Enemy);
    engine::Handle<Hitbox> hit = &Swing({0, 1, 0}, CombatTeam::Player);
    EXPECT_EQ(hit->GetObject().Name(), "Hitbox");
    // Five frames are about 0.08 s of a duration of 1 s, so the hitbox is gone because it hit, not
    // because its time ran out.
    h.Frames(5);
    // B stands half a unit from the centre, well within the radius. The sums leave open which of
    // the two is hurt.
    EXPECT_EQ(a.hits + b.hits, 1) << "both were inside: only one is hurt";
    EXPECT_FLOAT_EQ(a.taken + b.taken, 30.f);
    EXPECT_TRUE(a.lastCrit || b.lastCrit) << "the crit is passed on; the receiver decides what it means";
    EXPECT_FALSE(Alive(hit));
}

TEST_F(FighterTest, AHitboxLeavesFriendsBystandersAndTriggersAloneForItsWholeDuration) {
    Dummy& friendly = Character("Friend", {0, 1, 0}, CombatTeam::Player);
    // On the opposing team but not IDamageable: the team alone must not be enough to use the
    // hitbox up.
    Character<Bystander>("Camel", {1, 1, 0}, CombatTeam::Enemy);
    h.scene.CreateObject("Rock").AddComponent<engine::BoxCollider>(glm::vec3(1.f));
    auto& zone = h.scene.CreateObject("Zone");
    zone.AddComponent<engine::SphereCollider>(1.f).SetTrigger(true);
    zone.AddComponent<Dummy>().combatTeam = CombatTeam::Enemy;  // a trigger volume is never a body to hurt
    engine::Handle<Hitbox> hit = &Swing({0, 1, 0}, CombatTeam::Player, 30, 0.5f);
    h.Frames(24);
    EXPECT_TRUE(Alive(hit)) << "0.4 s in, nobody it may hurt: it lives on";
    EXPECT_EQ(friendly.hits, 0);
    EXPECT_EQ(zone.GetComponent<Dummy>()->hits, 0);
    // 24 + 12 frames make 0.6 s, past the duration of 0.5 s.
    h.Frames(12);
    EXPECT_FALSE(Alive(hit)) << "gone when its duration is over";
}

TEST_F(FighterTest, TurningTowardsATargetKeepsToTheVerticalAxis) {
    auto& actor = h.scene.CreateObject("Actor");
    // Speed 100 over a 60th of a second turns the whole way at once.
    GameCharacter::RotateTowardsTarget(actor, {5, 3, 0}, 100.f, 1.f / 60);
    glm::vec3 facing = actor.GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.f, 1e-4f) << "only the yaw is kept, however high the target";

    // Slowly: part of the way, a step of speed x time.
    GameCharacter::RotateTowardsTarget(actor, {0, 0, 5}, 8.f, 1.f / 60);
    // The new target lies a quarter turn from the old facing, +x. Here speed x time is 8 / 60 =
    // 0.13, against 1.67 for the turn above, so the wide bounds ask for a partial turn without
    // fixing its easing.
    float turned = glm::degrees(std::acos(glm::dot(actor.GetTransform().Forward(), glm::vec3(1, 0, 0))));
    EXPECT_GT(turned, 1.f);
    EXPECT_LT(turned, 30.f);

    // Straight above it there is no way to face: nothing changes.
    glm::quat before = actor.GetTransform().Rotation();
    GameCharacter::RotateTowardsTarget(actor, actor.GetTransform().Position() + glm::vec3(0, 4, 0), 100.f, 1.f);
    // With the height taken out, the direction has no length and cannot be normalised. The exact
    // comparison would also catch a rotation full of NaN.
    EXPECT_EQ(actor.GetTransform().Rotation(), before);
}

TEST_F(FighterTest, ARandomReachablePointLiesOnTheMeshAboutTheDistanceAway) {
    auto& nav = h.scene.AddSystem<engine::Navigation>();
    engine::NavMeshGeometry ground;
    ground.AddGroundBox(glm::mat4(1.f), {30, 0.5f, 30});
    nav.SetMesh(engine::NavMesh::Build(ground));
    // Scripted draws keep the points in the loop the same on each run.
    h.scene.GetRandom().Script({0.9f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f});
    for (int i = 0; i < 2; ++i) {
        glm::vec3 p = GameCharacter::RandomNavSphere({0, 0.5f, 0}, 10.f, -1);
        // Measured flat, and loosely, because finding the nearest point on the mesh may shift the
        // candidate a little.
        EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 10.f, 0.6f);
        EXPECT_TRUE(nav.SamplePosition(p, 0.3f).found);
    }
    // Far off the mesh the candidate has no point near it: the origin's own is given.
    glm::vec3 off = GameCharacter::RandomNavSphere({29, 0.5f, 0}, 20.f, -1);
    // A step of 20 from x = 29 could reach 49. Whether the draw points inwards or the fallback is
    // used, the result must stay on ground that ends at 30.
    EXPECT_LE(std::abs(off.x), 30.f);
}

TEST_F(FighterTest, DestroyingAChildTakesItsParentAndEnablingSwitchesAGroupOff) {
    auto& parent = h.scene.CreateObject("Parent");
    auto& child = h.scene.CreateObject("Child", &parent);
    child.AddComponent<DestroyParentOnDestroy>();
    engine::Handle<engine::Object> kept = &parent;
    h.scene.Destroy(child);
    h.Frame();
    EXPECT_FALSE(kept);

    auto& group = h.scene.CreateObject("Group");
    auto& switcher = h.scene.CreateObject("Switcher");
    // Inactive before the component is added, so that it cannot be enabled while groupToDisable is
    // still unset.
    switcher.SetActive(false);
    switcher.AddComponent<DisableOnEnable>().groupToDisable = &group;
    EXPECT_TRUE(group.ActiveSelf());
    switcher.SetActive(true);
    EXPECT_FALSE(group.ActiveSelf());
}

TEST_F(FighterTest, FollowersAndRotatorsPlaceTheirObjectsEachFrame) {
    auto& target = h.scene.CreateObject("Target");
    auto& follower = h.scene.CreateObject("Follower");
    auto& follow = follower.AddComponent<TransformFollower>();
    follow.offset = {0, 2, 0};
    follow.Set(&target);
    // Moved after Set, so the follower has to read the position again while the frames run.
    target.GetTransform().localPosition = {3, 0, 4};
    auto& spinner = h.scene.CreateObject("Spinner").AddComponent<Rotator>();
    // Degrees per second: the 60 frames below make one second, hence 90 degrees.
    spinner.worldRotateAmount = {0, 90, 0};
    spinner.useWorldSpace = true;
    h.Frames(60);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(3, 2, 4));
    // A quarter turn to the left: forward (-z) now points along -x.
    EXPECT_NEAR(spinner.GetTransform().Forward().x, -1.f, 1e-3f);
}

}  // namespace
