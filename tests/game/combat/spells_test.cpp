/*
 * Drives spells and the super attack in a running test scene and checks who is hit, how hard,
 * where the shot is aimed and when it ends. Stand puts recording Fighters around the player,
 * SpellManager or SuperAttack casts, and frames then run. A spell's power and aim are read before
 * time runs, because a hit removes it. The later tests cover the shared super charge: Increase
 * fills it, a cast empties it, and its panel takes input only while shown.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/nav/nav_agent.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/spell_manager.h"
#include "game/combat/super_attack.h"
#include "game/combat/super_attack_ui.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PlayerTest;

// Counts blows and adds up their amounts, but crit holds only the flag of the latest blow, so it
// speaks for one hit and not for the whole count.
struct Fighter : Target, IDamageable<float> {
    int hits = 0;
    float taken = 0;
    bool crit = false;
    void Damage(float amount, bool isCrit) override {
        ++hits;
        taken += amount;
        crit = isCrit;
    }
};

class SpellTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The warning at the first fight has been read: it would stop the game.
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        Teleport(25, -45);
    }
    // Places a target relative to where the player stands now, so a test that moves the player
    // must do so first. The kinematic body keeps gravity or a push from shifting it, and col is
    // set by hand because the tests aim at its centre. The scene owns the object.
    Fighter& Stand(const char* name, glm::vec3 offset, CombatTeam team) {
        auto& o = Scene().CreateObject(name);
        o.GetTransform().localPosition = At() + offset;
        auto& body = o.AddComponent<engine::CapsuleCollider>(0.5f, 2.f);
        o.AddComponent<engine::RigidBody>().SetKinematic(true);
        auto& f = o.AddComponent<Fighter>();
        f.combatTeam = team;
        f.col = &body;
        // Spells cast by hand only: the player's own attack would add its own.
        f.autoTarget = false;
        return f;
    }
    // Skips objects already marked for destruction, which the search could still return, so a
    // spell that has hit counts as gone.
    int Live(const std::string& templateName) {
        int n = 0;
        for (auto* spell : Scene().FindComponents<SpellAttack>())
            if (spell->GetObject().Name() == templateName && !spell->GetObject().IsDestroying()) ++n;
        return n;
    }
    static CombatStats& Stats() { return GameManager::PlayerStats(); }
};

TEST_F(SpellTest, AFireSpellHitsTheFirstOpposingCharacterOnItsWayAndNeverAFriend) {
    Fighter& companion = Stand("Companion", {3, 0, 0}, CombatTeam::Player);
    Fighter& first = Stand("Mummy", {6, 0, 0}, CombatTeam::Enemy);
    Fighter& behind = Stand("Mummy2", {8, 0, 0}, CombatTeam::Enemy);
    Stats().damageLevel = 4;
    // The roll must be scripted before the cast, since isCrit is already settled when the spell
    // comes back, before a frame has run.
    Scene().GetRandom().Script({0.05f});  // under the crit chance of 0.13
    SpellAttack& spell = SpellManager::CreatePlayerFireSpell(Player(), first.col->WorldCenter());
    EXPECT_EQ(spell.combatTeam, CombatTeam::Player);
    EXPECT_FLOAT_EQ(spell.attackPower, CombatStatsCalculator::Damage(4));
    EXPECT_TRUE(spell.isCrit);
    // At 14 units a second 1.5 seconds cover 21 units, well past the character at 8: its zero hits
    // mean that the spell ended at 6, not that it was still on its way.
    Seconds(1.5);
    EXPECT_EQ(companion.hits, 0);
    EXPECT_EQ(first.hits, 1);
    EXPECT_FLOAT_EQ(first.taken, 14.f);
    EXPECT_TRUE(first.crit);
    EXPECT_EQ(behind.hits, 0) << "one spell, one character";
    EXPECT_EQ(Live("FireSpell"), 0);
}

// A monster wandering across the line of fire at a steady pace: the spell must meet it where it
// will be. Each row is cast once each way, left and right.
TEST_F(SpellTest, AFireSpellLeadsAMonsterWanderingSideways) {
    struct Row {
        float speed, distance;
    };
    const Row rows[] = {{2.2f, 6}, {2.2f, 7.5f}, {2.2f, 9}, {2.2f, 11}, {4.4f, 6}, {4.4f, 7.5f}, {4.4f, 9}, {4.4f, 11}};
    int casts = 0, hits = 0;
    for (const Row& row : rows) {
        for (float side : {-1.f, 1.f}) {
            SCOPED_TRACE(testing::Message() << row.speed << " u/s at " << row.distance << " units, side " << side);
            Fighter& monster = Stand("Wanderer", {0, 0, -row.distance}, CombatTeam::Enemy);
            auto& agent = monster.GetObject().AddComponent<engine::NavAgent>();
            agent.SetSpeed(row.speed);
            agent.SetAcceleration(100);
            agent.SetRadius(0.45f);
            // Starts three units short of the middle, with a goal 30 units on so that it can't
            // arrive and slow down during a cast. At launch, 0.6 seconds later, the slow monster
            // has about 1.7 units left to the middle (3 - 2.2 x 0.6), the fast one about 0.4.
            const glm::vec3 start = monster.GetTransform().Position() - glm::vec3(side * 3, 0, 0);
            agent.Warp(start);
            ASSERT_TRUE(agent.SetDestination(start + glm::vec3(side * 30, 0, 0)));
            Seconds(0.6);  // under way
            ASSERT_NEAR(glm::length(GameCharacter::Velocity(monster.GetObject())), row.speed, 0.3f);
            SpellManager::CreatePlayerFireSpell(Player(), monster);
            ++casts;
            Seconds(1.6);
            hits += monster.hits;
            Scene().Destroy(monster.GetObject());
            Frames(1);
        }
    }
    // Eight in ten must land, kept in whole numbers: of 16 casts 13 hits pass (130 against 128)
    // and 12 fail (120).
    EXPECT_GE(hits * 10, casts * 8) << hits << " of " << casts << " casts hit";
}

TEST_F(SpellTest, TheInterceptIsWhereBothArriveTogetherAndNeverBeyondASpellsLife) {
    const glm::vec3 from{0, 0, 0}, at{0, 0, -10}, across{3, 0, 0};
    const glm::vec3 meet = SpellAttack::Intercept(from, at, across, 14);
    // The monster moves at 3 units a second, so its distance to the meeting point gives its travel
    // time. Here t is about 0.731: the monster goes about 2.2 units sideways while the spell flies
    // about 10.2, which is 14 x 0.731.
    const float t = glm::length(meet - at) / 3;
    EXPECT_NEAR(glm::length(meet - from), 14 * t, 1e-3f) << "the spell and the monster reach it at once";
    EXPECT_EQ(SpellAttack::Intercept(from, at, glm::vec3(0.f), 14), at) << "a standing target is aimed at as it stands";
    // Running away faster than the spell: aimed where it will be when the spell's life ends.
    const glm::vec3 away{0, 0, -20};
    // At 20 units a second against 14 the gap widens by 6 each second, so no meeting time exists
    // and the spell's life takes its place.
    EXPECT_EQ(SpellAttack::Intercept(from, at, away, 14), at + away * SpellAttack::LifeTime);
}

TEST_F(SpellTest, AnEnemySpellPassesOtherEnemiesAndHurtsThePlayer) {
    Fighter& caster = Stand("Caster", {8, 0, 0}, CombatTeam::Enemy);
    Fighter& between = Stand("Between", {4, 0, 0}, CombatTeam::Enemy);
    const float health = PlayerCombat::Health();
    SpellAttack& bone = SpellManager::CreateBoneAttack(caster, At());
    EXPECT_EQ(bone.combatTeam, CombatTeam::Enemy);
    // Copied now because the spell is destroyed once it lands, and bone must not be read after
    // that.
    const float power = bone.attackPower;
    EXPECT_GT(power, 0.f) << "the template carries the enemy spell's power";
    Seconds(1.5);
    EXPECT_EQ(between.hits, 0);
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), health - power);
}

TEST_F(SpellTest, ASpellThatMeetsNobodyFliesOnPastItsTargetAndIsGoneAfterFiveSeconds) {
    SpellAttack& spell = SpellManager::CreatePlayerFireSpell(Player(), At() + glm::vec3(0, 0, 4));
    // A handle can be asked whether its spell still exists; the plain reference can't, and would
    // dangle once the spell is gone.
    engine::Handle<SpellAttack> flying = &spell;
    Seconds(1);
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->GetTransform().Position().z - At().z, 10.f) << "14 units a second, straight on";
    Seconds(3.9);
    EXPECT_TRUE(flying);
    Seconds(0.2);
    EXPECT_FALSE(flying);
}

TEST_F(SpellTest, EverySpellTemplateFliesWithItsOwnLook) {
    std::set<std::size_t> looks;
    for (const char* name : {"FireSpell", "BoneSpell", "Meteor", "SuperSpell", "ThornSpell"}) {
        SCOPED_TRACE(name);
        SpellAttack& spell = SpellManager::CreateSpell(Player(), At() + glm::vec3(0, 0, 5), name);
        EXPECT_EQ(spell.GetObject().Parent(), &SpellManager::Instance().GetObject());
        EXPECT_EQ(spell.GetTransform().Position(), At());
        EXPECT_GT(spell.projectileSpeed, 0.f);
        auto renderers = 0u;
        std::size_t shape = 0;
        for (auto* child : spell.GetObject().FindChild("Look")->Children()) {
            if (auto* r = child->GetComponent<engine::MeshRenderer>()) {
                ++renderers;
                // Folds the triangle counts of the parts into one number in child order: parts of
                // 12 and 20 give 12 x 31 + 20 = 392. Two looks with the same counts in the same
                // order would fall together and fail the size check below.
                shape = shape * 31 + r->mesh->TriangleCount();
            }
        }
        EXPECT_GT(renderers, 0u);
        looks.insert(shape);
        EXPECT_NE(spell.GetObject().FindDescendant("Trail"), nullptr);
    }
    EXPECT_EQ(looks.size(), 5u) << "five different shapes";
}

TEST_F(SpellTest, TheSuperChargeCapsAtSevenAndCastingSpendsItAll) {
    int charges = 0, casts = 0;
    auto c = SuperAttack::OnCharge.Connect([&] { ++charges; });
    auto k = SuperAttack::OnCast.Connect([&] { ++casts; });
    for (int i = 0; i < 9; ++i) SuperAttack::Increase(1);
    EXPECT_FLOAT_EQ(SuperAttack::currentCharge_, 7.f);
    EXPECT_TRUE(SuperAttack::IsReady());
    EXPECT_FLOAT_EQ(SuperAttack::Ratio(), 1.f);
    EXPECT_EQ(charges, 9) << "every hit is announced, the capped ones too";

    // With nobody to aim at, the charge is spent for nothing.
    SuperAttack::Cast();
    EXPECT_FLOAT_EQ(SuperAttack::currentCharge_, 0.f);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(Live("SuperSpell"), 0);
}

TEST_F(SpellTest, TheSuperAttackFansThreeStrongSpellsAtTheTarget) {
    Fighter& target = Stand("Lich", {0, 0, -9}, CombatTeam::Enemy);
    CombatTargetSystem::SetOverrideTarget(&target);
    PlayerCombat::Instance().nextFireTime = 1e9f;  // only the super spells reach it
    Stats().critChanceLevel = 6;  // 0.28 x 4 is past 1: every super spell is critical
    Stats().damageLevel = 2;
    for (int i = 0; i < 7; ++i) SuperAttack::Increase(1);
    SuperAttack::Cast();
    std::vector<SpellAttack*> supers;
    for (auto* s : Scene().FindComponents<SpellAttack>())
        if (s->GetObject().Name() == "SuperSpell") supers.push_back(s);
    ASSERT_EQ(supers.size(), 3u);
    // Spread is measured on x because the target stands straight ahead on z, which makes x the
    // sideways axis; aims at -1, 0 and 1 from the target give the 2 checked below.
    float leftmost = 1e9f, rightmost = -1e9f;
    for (auto* s : supers) {
        EXPECT_FLOAT_EQ(s->attackPower, 4 * CombatStatsCalculator::Damage(2));
        EXPECT_TRUE(s->isCrit);
        leftmost = std::min(leftmost, s->target.x);
        rightmost = std::max(rightmost, s->target.x);
    }
    EXPECT_NEAR(rightmost - leftmost, 2.f, 1e-3f) << "one unit either side of the target";
    Seconds(1.5);
    EXPECT_GE(target.hits, 1) << "the middle one at least; the outer two graze a broad target";
    // The total must be whole blows of the spell's attackPower: the crit flag travels beside the
    // amount and does not raise it again at the target. One, two or three hits all fit.
    EXPECT_FLOAT_EQ(target.taken, target.hits * 4 * CombatStatsCalculator::Damage(2));
}

TEST_F(SpellTest, TheSuperButtonFillsFlashesAndCastsWhenReadyAlsoWithSpaceOrAShoulder) {
    auto* panel = Scene().FindComponent<SuperAttackUi>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->cast->interactable);
    EXPECT_FALSE(panel->readyGroup->ActiveSelf());
    SuperAttack::Increase(3);
    // Three of seven fills the bar to about 0.43. The fill is expected at once, while the flash is
    // given a few frames to show.
    EXPECT_NEAR(panel->fill->fillAmount, 3.f / 7, 1e-5f);
    Frames(3);
    EXPECT_GT(panel->overlay->alpha, 0.f) << "a rising charge flashes";
    for (int i = 0; i < 4; ++i) SuperAttack::Increase(1);
    EXPECT_TRUE(panel->cast->interactable);
    EXPECT_TRUE(panel->readyGroup->ActiveSelf());
    EXPECT_TRUE(panel->readyParticles->ActiveSelf());

    // Hidden outside a fight, Space does nothing; shown, it presses the button.
    Input().PressKey(engine::Key::Space);
    Frames(1);
    Input().ReleaseKey(engine::Key::Space);
    EXPECT_TRUE(SuperAttack::IsReady());
    SuperAttackUi::Show();
    Seconds(0.5);
    Input().PressKey(engine::Key::Space);
    Frames(1);
    Input().ReleaseKey(engine::Key::Space);
    Frames(1);
    EXPECT_FLOAT_EQ(SuperAttack::currentCharge_, 0.f);
    EXPECT_FALSE(panel->cast->interactable);
    EXPECT_FALSE(panel->readyGroup->ActiveSelf());

    // The controller button bound to it (the right shoulder unless the player chose another) presses it too.
    for (int i = 0; i < 7; ++i) SuperAttack::Increase(1);
    SuperAttackUi::Show();
    Seconds(0.5);
    Input().PressPad(engine::PadButton::RightShoulder);
    Frames(1);
    Input().ReleasePad(engine::PadButton::RightShoulder);
    Frames(1);
    EXPECT_FLOAT_EQ(SuperAttack::currentCharge_, 0.f);
}

TEST_F(SpellTest, AHiddenSuperPanelTakesNoClickAndLetsAWorldTapThrough) {
    auto* panel = Scene().FindComponent<SuperAttackUi>();
    // Fully charged on purpose: with charge missing, a click could not cast anyway and the test
    // would prove nothing about hiding.
    for (int i = 0; i < 7; ++i) SuperAttack::Increase(1);
    SuperAttackUi::Hide();
    Seconds(0.5);
    auto* ui = Scene().GetSystem<engine::UiSystem>();
    glm::vec2 min, max;
    panel->cast->CanvasBounds(min, max);
    // The button's bounds are in canvas units and the pointer works in screen units, so the centre
    // is converted. The same point serves hidden and shown, and the second click proves that the
    // first was aimed at the button.
    const glm::vec2 centre = ui->CanvasToScreen((min + max) * 0.5f);
    EXPECT_EQ(ui->TopmostAt(centre), nullptr) << "nothing of the faded panel is under the pointer";
    Input().PointerPress(centre);
    Frames(1);
    Input().PointerRelease(centre);
    Frames(1);
    EXPECT_TRUE(SuperAttack::IsReady()) << "the charge is not spent by a click on the hidden button";
    SuperAttackUi::Show();
    Seconds(0.5);
    EXPECT_NE(ui->TopmostAt(centre), nullptr);
    Input().PointerPress(centre);
    Frames(1);
    Input().PointerRelease(centre);
    Frames(1);
    EXPECT_FALSE(SuperAttack::IsReady()) << "shown, the same click casts";
}

}  // namespace
