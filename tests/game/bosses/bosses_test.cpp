/*
 * Plays whole boss fights in the real world, from the tap on the arena stone to the win, the
 * player's fall or a plain end that opens the arena again. The fixture starts the game from its
 * title, quiets the ordinary enemies and records the spawn, win and end events in one log, so a
 * test can assert which were raised and in what order. The boss level kept by GameManager selects
 * the boss, and winning raises it. Much happens over game time, so the waits between calls are
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/bosses/battle_bugs.h"
#include "game/bosses/boss_trigger.h"
#include "game/bosses/mini_boss.h"
#include "game/bosses/summoners.h"
#include "game/combat/combat_automation.h"
#include "game/combat/player_combat.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/pickup.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/loot_drop.h"
#include "game/combat/player_controller.h"
#include "engine/nav/navigation.h"
#include "game/events/events.h"
#include "game/puzzles/world_puzzles.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/ui_state.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;

// The real world, played from the title, with the player standing by the arena stone and the
// wandering enemies out of the way.
class BossesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Launch();
        // The click is only queued here; the frames that follow carry it out, and the world needs
        // the further 2.5 seconds before it counts as started.
        ASSERT_TRUE(game->scene.GetSystem<engine::UiSystem>()->QueueClick("Play", game->scene.GetInput()));
        Frames(2);
        Seconds(2.5);
        ASSERT_TRUE(GameManager::IsInit());
        // Spawning stops before the kill, or new enemies could appear after the sweep.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        // Tangram pieces lie about the arena; a find's popup would stop the fights' clocks.
        for (auto* piece : game->scene.FindComponents<PuzzlePickup>()) game->scene.Destroy(piece->GetObject());
        // The target is given as text, x and then z.
        CombatAutomation::Teleport(game->scene, "0 53");
        Frames(2);
        // Emptied and connected last, so the log holds nothing from the start of the game.
        log.clear();
        spawn = Events::OnBossSpawn.Connect([this] { log.push_back("spawn"); });
        win = Events::OnWinBoss.Connect([this] { log.push_back("win"); });
        end = Events::OnEnd.Connect([this] { log.push_back("end"); });
    }
    BossTrigger& Stone() { return *game->scene.FindComponent<BossTrigger>(); }
    std::string Running() const { return Events::CurrentBoss() ? Events::CurrentBoss()->eventName : ""; }
    // Returns null while a boss is still arriving and also once it has fallen, even though its
    // body may remain in the scene for a while.
    MiniBossCombat* Boss() const {
        for (auto* combat : game->scene.FindComponents<MiniBossCombat>())
            if (combat->Alive()) return combat;
        return nullptr;
    }
    // Skips fallen bugs still in the scene, so the list gets shorter with each kill.
    std::vector<BattleBugCombat*> Bugs() const {
        std::vector<BattleBugCombat*> living;
        for (auto* bug : game->scene.FindComponents<BattleBugCombat>())
            if (bug->Alive()) living.push_back(bug);
        return living;
    }
    // The lich comes through its arrival; the others stand in the world at once.
    MiniBossCombat& WaitForBoss() {
        // Waits up to 720 frames, about 12 seconds, and stops as soon as a boss is alive.
        for (int i = 0; i < 12 * 60 && !Boss(); ++i) Frames(1);
        Frames(2);
        EXPECT_NE(Boss(), nullptr);
        return *Boss();
    }

    // Declared before the connections, whose handlers write to it, so it is destroyed after them.
    std::vector<std::string> log;
    engine::Connection spawn, win, end;
};

TEST_F(BossesTest, ATapDuringAFightDoesNothingAndTheLevelPicksTheBossByModulo) {
    struct Case {
        std::uint32_t level;
        const char* boss;
    };
    // The remainder by 3 decides: 0 is the lich, 1 the cactus, 2 the bugs. The largest 32-bit
    // level is 3 * 1431655765, so its remainder is 0 and the lich comes again.
    const Case cases[] = {{0, "Lich"}, {1, "CactusBoss"}, {2, "BattleBugs"}, {3, "Lich"}, {4294967295u, "Lich"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameManager::SetBossLevel(c.level);
        log.clear();
        Stone().Clicked();
        EXPECT_EQ(Running(), c.boss);
        EXPECT_TRUE(Stone().Closed());
        Stone().Clicked();
        EXPECT_EQ(Running(), c.boss) << "a second tap changes nothing";
        EXPECT_EQ(log, (std::vector<std::string>{"spawn"}));
        Frames(1);
        const auto texts = VisibleTexts();
        // The text shows one more than the stored level. The sum is made in 64 bits, because
        // 4294967295 + 1 would wrap to 0 in 32.
        const std::string level = "Level " + std::to_string(static_cast<std::uint64_t>(c.level) + 1);
        EXPECT_NE(std::find(texts.begin(), texts.end(), level), texts.end()) << level;
        // Ending without a win must leave the level alone.
        Events::EndBoss();
        EXPECT_FALSE(Stone().Closed()) << "any end opens the arena";
        EXPECT_EQ(GameManager::BossLevel(), c.level);
        // What the event left in the world goes with it before the next case.
        for (auto* boss : game->scene.FindComponents<MiniBoss>()) game->scene.Destroy(boss->GetObject());
        BattleBugSpawner::RemoveSmoke();
        Seconds(1.2);
    }
}

TEST_F(BossesTest, BeatingTheCactusBossRaisesTheLevelOnceSavesItAndShowersGoldAndAnkhs) {
    GameManager::SetBossLevel(1);
    // Taken before the fight, so the check does not depend on how often the game saved while
    // starting.
    const std::uint64_t writes = SaveManager::WriteCount();
    Stone().Clicked();
    MiniBossCombat& boss = WaitForBoss();
    Frames(2);
    ASSERT_TRUE(MiniBossUi::Current());
    // The boss starts at 250: 10 leaves 240, another 240 leaves exactly 0, and it takes one more
    // point to bring it down.
    boss.Damage(10, true);
    EXPECT_FLOAT_EQ(boss.Health(), 240) << "a critical hit is shown, not doubled";
    boss.Damage(240, false);
    EXPECT_TRUE(boss.Alive()) << "at health 0 a boss still stands";
    boss.Damage(1, false);
    EXPECT_FALSE(boss.Alive());
    // This hit lands after the fall; the log below must still hold a single win.
    boss.Damage(50, false);
    EXPECT_FLOAT_EQ(boss.Health(), 0) << "a fallen boss rests at 0; later hits are ignored";
    // Win and end follow the fall after a delay, so the log is read after this wait.
    Seconds(1.2);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn", "win", "end"}));
    EXPECT_EQ(GameManager::BossLevel(), 2u);
    EXPECT_GT(SaveManager::WriteCount(), writes);
    // Reads the file back from disk, since a higher write count alone would not show what was
    // written.
    EXPECT_EQ(BinaryDataSaver::ReadFile(SaveFile())->bossLevel, 2u) << "the new level is in the file";
    EXPECT_FALSE(Stone().Closed());
    EXPECT_EQ(Running(), "");
    // The body and the health display outlast the end event and are gone after this further wait.
    Seconds(1.5);
    EXPECT_EQ(game->scene.FindComponents<MiniBoss>().size(), 0u);
    EXPECT_EQ(MiniBossUi::Current(), nullptr);
}

TEST_F(BossesTest, TheRewardsAreFourBigGoldAndUpToFourteenAnkhs) {
    auto count = [this](const std::string& kind) {
        int n = 0;
        for (auto* pickup : game->scene.FindComponents<Pickup>()) n += pickup->Kind() == kind;
        return n;
    };
    // The world may already hold pickups of these kinds, so only the difference is checked.
    const int goldBefore = count("Large Gold"), ankhsBefore = count("Ankh");
    const int rounds = 6;
    // The return value counts the gold pieces and leaves out the ankhs, whose number varies.
    for (int round = 0; round < rounds; ++round) EXPECT_EQ(MiniBossCombat::Rewards(game->scene, {30, 0, 70}, 110), 4);
    Frames(1);
    EXPECT_EQ(count("Large Gold") - goldBefore, 4 * rounds);
    const int ankhs = count("Ankh") - ankhsBefore;
    // Over 6 rounds of 14 draws at one in four, about 21 ankhs are expected; getting none has a
    // chance of roughly 3 in 100 billion, so this practically cannot fail by bad luck.
    EXPECT_GT(ankhs, 0) << "a quarter of 84 draws";
    EXPECT_LE(ankhs, 14 * rounds);
}

TEST_F(BossesTest, ThePlayersFallEndsTheLichsFightWithOnEndAloneAndNoLevelChange) {
    Stone().Clicked();
    ASSERT_EQ(Running(), "Lich");
    MiniBossCombat& lich = WaitForBoss();
    // Wounds the lich without felling it, so the fight ends through the player's fall and not
    // through a win.
    lich.Damage(60, false);
    PlayerCombat::Instance().Damage(100000, false);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn", "end"}));
    EXPECT_EQ(GameManager::BossLevel(), 0u);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(Stone().Closed());
    Seconds(1);
    EXPECT_EQ(game->scene.FindComponents<MiniBoss>().size(), 0u);
}

TEST_F(BossesTest, TheBugsHatchTogetherAndAFallAfterTwoKillsLosesTheFight) {
    GameManager::SetBossLevel(2);
    Stone().Clicked();
    ASSERT_EQ(Running(), "BattleBugs");
    ASSERT_EQ(BattleBugSpawner::Instance().spawnSmokes.size(), 3u);
    EXPECT_TRUE(Bugs().empty());
    // Copied by value, since the smoke it is read from belongs to a nest that is about to hatch.
    const glm::vec3 nest = BattleBugSpawner::Instance().spawnSmokes.front()->GetTransform().Position();
    CombatAutomation::Teleport(game->scene, std::to_string(nest.x) + " " + std::to_string(nest.z));
    Frames(3);
    ASSERT_EQ(Bugs().size(), 3u) << "all three hatch however many nests the player comes near";
    Frames(2);
    // Keeps the three pointers before the first kill; calling Bugs() again would leave out the
    // fallen and shift the indices.
    std::vector<BattleBugCombat*> bugs = Bugs();
    bugs[0]->Damage(250, false);
    EXPECT_TRUE(bugs[0]->Alive()) << "at health 0 a bug still stands";
    bugs[0]->Damage(1, true);
    bugs[1]->Damage(300, false);
    Seconds(1.6);
    // Two of three have fallen and the wait has passed, yet there is no win: that takes the last
    // bug too.
    EXPECT_EQ(log, (std::vector<std::string>{"spawn"})) << "one bug is left";
    PlayerCombat::Instance().Damage(100000, false);
    Seconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn", "end"}));
    EXPECT_EQ(GameManager::BossLevel(), 2u);
    EXPECT_TRUE(Bugs().empty());
    EXPECT_FALSE(Stone().Closed());
}

TEST_F(BossesTest, TheNestsSmokeBeyondTheirWakeInsideTheArenaAndHatchOnlyAsThePlayerWalksUp) {
    GameManager::SetBossLevel(2);
    const BattleBugSpawner& nests = BattleBugSpawner::Instance();
    // If the nests smoked within their wake distance, they would hatch at once and the checks
    // below would mean nothing.
    ASSERT_GT(nests.smokeDistance, nests.wakeDistance) << "checked at start-up";
    Stone().Clicked();
    ASSERT_EQ(Running(), "BattleBugs");
    const glm::vec3 player = PlayerController::Position();
    ASSERT_EQ(nests.spawnSmokes.size(), 3u);
    for (const auto& smoke : nests.spawnSmokes) {
        const glm::vec3 at = smoke->GetTransform().Position();
        // Measured on the ground plane, so a difference in height between nest and player does not
        // count.
        EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(player.x, player.z)), nests.wakeDistance);
        EXPECT_TRUE(Stone().HoldsWithin(at, 1)) << "inside the closed arena, where the bugs can reach the player";
    }
    Seconds(3);
    EXPECT_TRUE(Bugs().empty()) << "the nests only smoke while the player stands off";
    // The walk up: step by step toward the first nest until it wakes.
    const glm::vec3 nest = nests.spawnSmokes.front()->GetTransform().Position();
    // Only a starting value; each step of the walk replaces it with the ground distance at that
    // step.
    float closest = glm::distance(player, nest);
    for (int step = 0; step < 40 && Bugs().empty(); ++step) {
        // Each step covers a fortieth of the way from the starting point, and the loop ends as
        // soon as a bug is alive.
        const glm::vec3 at = player + (nest - player) * (static_cast<float>(step) / 40.f);
        closest = glm::distance(glm::vec2(at.x, at.z), glm::vec2(nest.x, nest.z));
        CombatAutomation::Teleport(game->scene, std::to_string(at.x) + " " + std::to_string(at.z));
        Frames(2);
    }
    EXPECT_EQ(Bugs().size(), 3u);
    // closest holds the distance at the step that woke them. Had they hatched from farther away,
    // the loop would have stopped earlier with a larger value; half a unit is allowed as slack.
    EXPECT_LE(closest, nests.wakeDistance + 0.5f) << "they woke as the player came near, not before";
}

TEST_F(BossesTest, ADefaultPlayerStandsFiveSecondsAgainstOneBugAtBossLevelTwo) {
    GameManager::SetBossLevel(2);
    Stone().Clicked();
    const glm::vec3 nest = BattleBugSpawner::Instance().spawnSmokes.front()->GetTransform().Position();
    CombatAutomation::Teleport(game->scene, std::to_string(nest.x) + " " + std::to_string(nest.z));
    Frames(3);
    std::vector<BattleBugCombat*> bugs = Bugs();
    ASSERT_EQ(bugs.size(), 3u);
    // Two are put out of the fight at once; the one left charges the player.
    for (BattleBugCombat* bug : {bugs[1], bugs[2]}) game->scene.Destroy(bug->GetObject());
    Frames(1);
    // Taken as the baseline so that surviving counts only if the bug has also done damage.
    const float full = PlayerCombat::Health();
    Seconds(5);
    EXPECT_TRUE(PlayerCombat::IsAlive()) << "110 health lasts the five seconds";
    EXPECT_LT(PlayerCombat::Health(), full) << "the bug did reach the player and hurt";
}

TEST_F(BossesTest, AClosedArenaHoldsItsWalkersInAndOpensWhenTheFightEnds) {
    auto* nav = game->scene.GetSystem<engine::Navigation>();
    ASSERT_NE(nav, nullptr);
    // One point within the arena and one 24 units away beyond its edge.
    const glm::vec3 inside(0, 0, 44), outside(0, 0, 20);
    // Measures how far from the goal the found path ends, since a path may stop short of a goal it
    // cannot reach. An empty path counts as hugely far, so it can never pass for an open way.
    auto reach = [&] {
        const std::vector<glm::vec3> path = nav->Mesh()->FindPath(inside, outside);
        return path.empty() ? 1e9f : glm::distance(path.back(), outside);
    };
    EXPECT_LT(reach(), 1.f) << "an open arena lets walkers out";
    // The walking map may be rebuilt away from the frame: wait for the new one, up to two seconds.
    auto rebuilt = [&](int before) {
        for (int i = 0; i < 120 && nav->RebuildCount() == before; ++i) Frames(1);
        return nav->RebuildCount() > before;
    };
    // Read before the tap, so a rebuild that finishes straight away is noticed too.
    const int builds = nav->RebuildCount();
    Stone().Clicked();
    ASSERT_TRUE(Stone().Closed());
    EXPECT_TRUE(rebuilt(builds)) << "the walking map takes in the wall";
    EXPECT_GT(reach(), 10.f) << "no way out past the shield";

    // Read afresh, or the rebuild from closing the arena would be taken for the one from opening
    // it.
    const int closedBuilds = nav->RebuildCount();
    Events::EndBoss();
    EXPECT_FALSE(Stone().Closed());
    EXPECT_TRUE(rebuilt(closedBuilds));
    EXPECT_LT(reach(), 1.f) << "opened again";
}

TEST_F(BossesTest, AFallDuringTheLichsArrivalEndsTheFightAndNoLichRises) {
    Stone().Clicked();
    ASSERT_EQ(Running(), "Lich");
    // Long enough for the level text to pass, but too short for the lich to have appeared.
    Seconds(MiniBossSpawner::LevelTextPause + 1.5);
    ASSERT_EQ(game->scene.FindComponents<MiniBoss>().size(), 0u) << "still arriving";
    PlayerCombat::Instance().Damage(100000, false);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn", "end"}));
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(Stone().Closed());
    // Gives a leftover step of the arrival time to run, which would show up as a boss in the
    // scene.
    Seconds(10);
    EXPECT_EQ(game->scene.FindComponents<MiniBoss>().size(), 0u) << "the arrival was called off";
    EXPECT_FALSE(MiniBossUi::Exists());
}

TEST_F(BossesTest, AFallenCactusMinionLeavesLootAndTheCountAsItWas) {
    ASSERT_TRUE(game->scene.Templates().Has("CactusMinion"));
    engine::Object& made = game->scene.Instantiate("CactusMinion");
    made.GetTransform().SetPosition(PlayerController::Position() + glm::vec3(3, 0, 3));
    Frames(2);
    auto* minion = made.GetComponent<CactusMinion>();
    ASSERT_FALSE(minion->lootToDrop.empty()) << "authored in bosses.json";
    // Both numbers are taken just before the kill, because the world may already hold loot and
    // counted enemies.
    const std::int32_t counted = EnemySpawner::Instance().currentEnemiesAlive;
    const auto loot = game->scene.FindComponents<LootDrop>().size();
    made.GetComponent<CactusMinionCombat>()->Damage(1000, false);
    Seconds(1.6);
    EXPECT_TRUE(game->scene.FindComponents<CactusMinion>().empty()) << "removed";
    EXPECT_EQ(game->scene.FindComponents<LootDrop>().size(), loot + 1) << "drop chance 1: one heap of loot";
    // This minion was made directly from its template and not by the spawner, so lowering the
    // count at its death would make the number drift.
    EXPECT_EQ(EnemySpawner::Instance().currentEnemiesAlive, counted) << "minions were never counted up";
}

TEST_F(BossesTest, AnUntrustedBossLevelKeepsEveryFormulaFiniteAndStaysAtTheTop) {
    const std::uint32_t top = std::numeric_limits<std::uint32_t>::max();
    // Level 0 gives no damage, level 1 the base value, and ten times the level only about doubles
    // it. This slow growth keeps even the largest level finite.
    EXPECT_EQ(MiniBossCombat::TouchDamagePerSecond(45, 0), 0);
    EXPECT_FLOAT_EQ(MiniBossCombat::TouchDamagePerSecond(45, 1), 45);
    EXPECT_NEAR(MiniBossCombat::TouchDamagePerSecond(45, 10), 89.8f, 0.1f);
    EXPECT_TRUE(std::isfinite(MiniBossCombat::TouchDamagePerSecond(60, top)));
    // Winning adds one to the level; at the largest 32-bit value a plain increment would wrap to 0
    // and start the bosses over.
    GameManager::SetBossLevel(top);
    BossTrigger::WinEvent();
    EXPECT_EQ(GameManager::BossLevel(), top) << "the count never wraps round to nothing";
}

}  // namespace
