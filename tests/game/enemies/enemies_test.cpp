/*
 * Runs enemies, the player's combat, the spawner and a tornado in a live scene and checks what
 * they do to each other. A test spawns enemies at offsets from the player, lets frames pass so
 * that searches, casts and movement happen, then reads life, target, charge, gold or the audio
 * log. Much of that state is static, so the fixture first stops the spawner and clears its
 * enemies, and tests compare against values taken just before the step they measure.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "game/combat/combat_stats_calculator.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/death_screen.h"
#include "game/combat/spell_attack.h"
#include "game/combat/super_attack.h"
#include "game/economy/economy_system.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/events/tornado.h"
#include "engine/audio/audio_system.h"
#include "game/combat/health_bar_ui.h"
#include "player_fixture.h"

using namespace quorrin;

namespace {

// Adds to the player fixture an empty battlefield, a way to place enemies and a count of new
// spells.
class EnemiesTest : public testing_support::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Marks the first fight's warning as seen, since showing it would stop the game in the
        // middle of a test.
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        // Spawning stops before the living enemies are killed, so no new one slips in between. The
        // frame after that lets the removal happen before the player is moved.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        Frames(1);
        Teleport(40, 60);
    }
    // The offset is taken from the player's position, which lies one unit above the ground, hence
    // the unit taken off the height. A kind without an "Enemy_" template of that name cannot be
    // spawned. The frame lets the new enemy start before the test touches it.
    Enemy& Spawn(const std::string& kind, glm::vec3 offset) {
        engine::Object& o = Scene().Instantiate("Enemy_" + kind);
        o.GetTransform().SetPosition(At() + offset - glm::vec3(0, 1, 0));
        Frames(1);
        return *o.GetComponent<Enemy>();
    }
    // Counts the fire spells not seen by an earlier call. It has to be called often, because a
    // spell that appears and vanishes between two calls is missed.
    int FireSpells() {
        int n = 0;
        for (auto* s : Scene().FindComponents<SpellAttack>())
            if (s->GetObject().Name() == "FireSpell" && !counted.count(s)) counted.insert(s), ++n;
        return n;
    }
    std::set<SpellAttack*> counted;
};

TEST_F(EnemiesTest, StandingStillNearAnEnemyKillsItAtTheCastDelaysRateAndWalkingStopsTheAttack) {
    Enemy& mummy = Spawn("mummy", {0, 0, -10});
    mummy.navAgent->SetSpeed(0.01f);  // it stands to be fought
    auto* combat = mummy.GetObject().GetComponent<EnemyCombat>();
    // A handle can be asked whether the enemy still exists; the plain reference must not be used
    // once it is destroyed.
    engine::Handle<Enemy> alive = &mummy;
    const float delay = CombatStatsCalculator::CastDelay(GameManager::PlayerStats().castRateLevel);
    int spells = 0;
    for (int i = 0; i < 60 * 3; ++i) Frames(1), spells += FireSpells();
    // The first search finds it within half a second; then one spell each cast delay.
    EXPECT_NEAR(spells, static_cast<int>((3 - 0.5f) / delay) + 1, 1);
    EXPECT_LT(combat->life.Current(), combat->life.Max());
    EXPECT_GT(SuperAttack::currentCharge_, 0.f);
    Hold(engine::Key::D);
    for (int i = 0; i < 60; ++i) Frames(1), spells += FireSpells();
    Release(engine::Key::D);
    EXPECT_EQ(FireSpells(), 0) << "no spell while steering";
    Seconds(8);
    EXPECT_FALSE(alive) << "it was fought to its end";
    EXPECT_EQ(EnemyCombat::Kills()["mummy"], 1);
}

TEST_F(EnemiesTest, ATappedEnemyAt11_9IsTheTargetUntilItIsTwelveAway) {
    Enemy& near = Spawn("desert_jackal", {0, 0, -4});
    Enemy& far = Spawn("mummy", {11.9f, 0, 0});
    // Both are held in place, so the distances of 4 and 11.9 stay as set and the nearer one would
    // win an automatic choice.
    for (Enemy* e : {&near, &far}) e->navAgent->SetSpeed(0.01f), e->navAgent->SetStopped(true);
    PlayerCombat::SpellAttack(&far);
    // Long enough for an automatic search, which must leave the tapped target alone.
    Seconds(0.6);
    EXPECT_EQ(CombatTargetSystem::GetTarget(), &far);
    far.navAgent->Warp(At() + glm::vec3(12.3f, -1, 0));
    Frames(1);
    EXPECT_EQ(CombatTargetSystem::GetTarget(), &near) << "dropped at 12, the automatic choice takes over";
}

TEST_F(EnemiesTest, DeathCostsAFifthOfTheGoldOnceShowsTheBlackScreenAndRespawnsWithFullHealth) {
    struct Case { std::uint32_t gold, lost; };
    // A fifth is rounded down, so 7 costs 1 and 4 costs nothing. For 150 a fifth would be 30, but
    // the expected loss is 20, which shows the upper limit.
    for (Case c : {Case{7, 1}, Case{4, 0}, Case{150, 20}, Case{0, 0}}) EXPECT_EQ(PlayerCombat::GoldPenalty(c.gold), c.lost);
    EconomySystem::SetGold(150);
    PlayerCombat::Instance().Damage(500, false);
    // The second blow lands on a player who is already dead and must not charge the penalty again:
    // 150 - 20 = 130, not 110.
    PlayerCombat::Instance().Damage(500, false);
    Seconds(0.1);
    EXPECT_EQ(EconomySystem::GetGold(), 130u);
    Seconds(2.5);
    // About 2.6 seconds after death the cover is nearly opaque; at about 3.8 seconds the player is
    // expected to be back.
    EXPECT_GT(DeathScreen::Instance().cover->alpha, 0.9f);
    EXPECT_NE(DeathScreen::Instance().goldText->Text().find("lost 20 "), std::string::npos);
    Seconds(1.2);
    EXPECT_TRUE(PlayerCombat::IsAlive());
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), PlayerCombat::MaxHealth());
    const glm::vec3 home = PlayerCombat::Instance().respawnPoint;
    // Height is left out, since the respawn point and the standing player need not share it.
    EXPECT_LT(glm::length(glm::vec2(At().x - home.x, At().z - home.z)), 0.5f) << "back at the start";
    EXPECT_EQ(EconomySystem::GetGold(), 130u);
}

TEST_F(EnemiesTest, SpawnsUseOnlyPointsFartherThanThirtyAndSkipWhenNoneIs) {
    EnemySpawner& spawner = EnemySpawner::Instance();
    // The drop of one unit counts in the distance: the first point is the root of 901, about 30.02
    // away, and the third about 31.02, so both pass. The second, at about 10.05, must not be
    // drawn.
    spawner.spawnLocations = {At() + glm::vec3(30, -1, 0), At() + glm::vec3(10, -1, 0), At() + glm::vec3(0, -1, 31)};
    for (int i = 0; i < 20; ++i) {
        auto at = spawner.DrawSpawnLocation(At());
        ASSERT_TRUE(at);
        EXPECT_GT(glm::distance(*at, At()), 30.f);
    }
    // These lie 0 and about 7.1 units away, so no point qualifies and the count of living enemies
    // must not rise.
    spawner.spawnLocations = {At(), At() + glm::vec3(5, 0, 5)};
    const int before = spawner.currentEnemiesAlive;
    spawner.SpawnNew();
    Frames(1);
    EXPECT_EQ(spawner.currentEnemiesAlive, before);
    EXPECT_EQ(EnemySpawner::EnemyCount(), 0);
}

TEST_F(EnemiesTest, ACriticalHitCountsDoubleAndAHitToExactlyNothingKills) {
    Enemy& jackal = Spawn("desert_jackal", {0, 0, -20});
    auto* combat = jackal.GetObject().GetComponent<EnemyCombat>();
    combat->Damage(5, true);
    // The critical 5 takes 10, which leaves 10 of the jackal's 20. The next plain hit of 10 then
    // lands exactly on zero.
    EXPECT_FLOAT_EQ(combat->life.Current(), 10.f);
    EXPECT_EQ(jackal.state, Enemy::State::Aggressive);
    combat->Damage(10, false);
    EXPECT_FALSE(combat->Alive());
    // Taken after the killing blow, so whatever that blow earned is already in it.
    const float charge = SuperAttack::currentCharge_;
    combat->Damage(10, false);
    EXPECT_FLOAT_EQ(SuperAttack::currentCharge_, charge) << "a dying enemy takes no more hits";
}

}  // namespace

namespace {

TEST_F(EnemiesTest, ASecondInATornadoShowsAMummyAFewSummedHitsAndChargesByTheDamage) {
    Enemy& mummy = Spawn("mummy", {14, 0, 0});  // beyond the player's reach: only the tornado hurts it
    mummy.navAgent->SetSpeed(0.01f);
    auto* combat = mummy.GetObject().GetComponent<EnemyCombat>();
    engine::Object& storm = Scene().Templates().Get("Tornado")(Scene(), nullptr);
    storm.GetComponent<Tornado>()->moveSpeed = 0;
    storm.GetComponent<Tornado>()->damagePower = 5;
    storm.GetComponent<Tornado>()->gatherTime = 0;  // no warning time: it hurts once risen
    Seconds(1);  // it rises
    SuperAttack::Reset();
    auto* audio = Scene().GetSystem<engine::AudioSystem>();
    // The log keeps growing, so its length now marks where this test's sounds begin.
    const std::size_t playedBefore = audio->Log().plays.size();
    const float before = combat->life.Current();
    int numbers = 0;
    std::set<DamageNumberUi*> seenNumbers;
    // Numbers already on screen are noted first and not counted as new.
    for (auto* n : Scene().FindComponents<DamageNumberUi>()) seenNumbers.insert(n);
    for (int i = 0; i < 60; ++i) {
        // Keeps the tornado on top of the mummy, which may still creep along, so that it is hurt
        // for the whole second.
        storm.GetTransform().SetPosition(mummy.GetTransform().Position());
        Frames(1);
        for (auto* n : Scene().FindComponents<DamageNumberUi>())
            if (!seenNumbers.count(n)) seenNumbers.insert(n), ++numbers;
    }
    int hitSounds = 0;
    for (std::size_t i = playedBefore; i < audio->Log().plays.size(); ++i)
        hitSounds += audio->Log().plays[i].clip == "hit_thump";
    const float taken = before - combat->life.Current();
    // One second at 5 health a second. The damage comes in 60 small steps, but sounds and numbers
    // are expected 3 to 5 times, so steps must be added up before they are shown.
    EXPECT_NEAR(taken, 5.f, 0.5f) << "the tornado hurts every step";
    EXPECT_GE(hitSounds, 3);
    EXPECT_LE(hitSounds, 5);
    EXPECT_GE(numbers, 3);
    EXPECT_LE(numbers, 5);
    EXPECT_NEAR(SuperAttack::currentCharge_, taken / FighterHealth::DamagePerCharge, 0.05f)
        << "the charge rises by what the damage earns";
}

}  // namespace

namespace {

TEST_F(EnemiesTest, ADyingEnemyStopsBeingTheTargetAtOnceAndTheNextOneIsTaken) {
    Enemy& near = Spawn("mummy", {0, 0, -5});
    Enemy& far = Spawn("mummy", {0, 0, 8});
    near.navAgent->SetSpeed(0.01f);
    far.navAgent->SetSpeed(0.01f);
    Seconds(0.6);
    ASSERT_EQ(CombatTargetSystem::CurrentTarget(), &near);
    PlayerCombat::SpellAttack(&near);  // chosen by a tap too
    auto* combat = near.GetObject().GetComponent<EnemyCombat>();
    // Takes exactly the life that is left. No frame runs before the next check, so the target must
    // change without waiting for a search.
    combat->Damage(combat->life.Current(), false);
    EXPECT_EQ(CombatTargetSystem::CurrentTarget(), &far) << "in the same frame, no cast at the corpse";
    EXPECT_TRUE(CombatTargetSystem::InCombat());
    Seconds(0.6);
    EXPECT_EQ(CombatTargetSystem::CurrentTarget(), &far) << "the later searches skip it while it falls";
}

}  // namespace

namespace {

TEST_F(EnemiesTest, AChasingEnemyStopsAtArmsLengthAndItsTouchStillHurts) {
    PlayerCombat::Instance().SetEnabled(false);  // the player only stands there
    Enemy& mummy = Spawn("mummy", {0, 0, -6});
    mummy.MakeAggro();
    Seconds(4);
    glm::vec3 gap = mummy.GetTransform().Position() - At();
    gap.y = 0;
    // The distance at which the two bodies just touch. With radii of 0.5 and 0.4, for example, it
    // is 0.9, and the enemy may stand from 0.7 to 1.2 away.
    const float bodies = mummy.navAgent->Radius() + Player().capsuleCollider->Radius();
    EXPECT_GT(glm::length(gap), bodies - 0.2f) << "it does not stand inside the player";
    EXPECT_LT(glm::length(gap), bodies + 0.3f) << "it comes right up";
    const float before = PlayerCombat::Health();
    Seconds(1);
    EXPECT_LT(PlayerCombat::Health(), before) << "its touch hurts at arm's length";
}

}  // namespace

namespace {

// The effects tied to animations play in the real game, not only when a test attaches them.
TEST_F(EnemiesTest, ASpinPlaysItsChirpAndAMonstersDeathItsThud) {
    auto* audio = Scene().GetSystem<engine::AudioSystem>();
    // Searches the log from a given index on, so that a sound played earlier cannot satisfy the
    // check.
    auto played = [&](std::size_t from, const std::string& clip) {
        for (std::size_t i = from; i < audio->Log().plays.size(); ++i)
            if (audio->Log().plays[i].clip == clip) return true;
        return false;
    };
    std::size_t from = audio->Log().plays.size();
    Player().Spin();
    Seconds(0.5);
    EXPECT_TRUE(played(from, "chirp")) << "the spin's chirp";

    // Twenty units is beyond the player's own reach, so the blow below is what kills it.
    Enemy& mummy = Spawn("mummy", {0, 0, -20});
    Frames(2);
    // Marked again once the mummy is there, to leave out the sounds of the spin and the spawn.
    from = audio->Log().plays.size();
    auto* combat = mummy.GetObject().GetComponent<EnemyCombat>();
    combat->Damage(combat->life.Current(), false);
    Seconds(0.8);
    EXPECT_TRUE(played(from, "thud")) << "the monster falls with a thud";
}

}  // namespace
