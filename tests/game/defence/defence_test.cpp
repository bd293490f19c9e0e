/*
 * Plays the village's defences in a running game: the safe area that keeps monsters out and heals
 * the player, the screen that sells a wider radius, and the fog that turns when a boss appears.
 * The radius set through VillageProtector must also reach KeepOutZone, which holds the monsters'
 * edge, and the save record, so several tests compare these. Tests move the player or raise
 * events, let frames or seconds pass where an effect needs time, and then read the state back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/render/render_settings.h"
#include "game/combat/combat_target_system.h"
#include "engine/physics/collider.h"
#include "game/buildings/building_manager.h"
#include "game/core/keep_out_zone.h"
#include "game/core/time_manager.h"
#include "engine/render/camera.h"
#include "game/core/accessibility.h"
#include "game/defence/fog_manager.h"
#include "game/defence/village_protector.h"
#include "game/defence/village_protector_ui.h"
#include "game/economy/economy_system.h"
#include "game/effects/music_jukebox.h"
#include "game/ui/ui_factory.h"
#include "game/enemies/enemy.h"
#include "game/events/events.h"
#include "game/save/binary_data_saver.h"
#include "player_fixture.h"

using namespace quorrin;

namespace {

class DefenceTest : public testing_support::PlayerTest {
protected:
    // Places the enemy before the first frame runs, so it never spends a frame at the prefab's own
    // position. The kind must name a prefab that carries an Enemy component, because the result is
    // dereferenced unchecked.
    Enemy& Spawn(const std::string& kind, float x, float z) {
        engine::Object& o = Scene().Instantiate("Enemy_" + kind);
        o.GetTransform().SetPosition({x, 0, z});
        Frames(1);
        return *o.GetComponent<Enemy>();
    }
    // Opens the screen and gives it two frames to appear. It expects success, so a test where
    // opening is refused has to call Open itself.
    VillageProtectorUi& OpenScreen() {
        VillageProtectorUi::Open();
        Frames(2);
        EXPECT_TRUE(VillageProtectorUi::Exists());
        return VillageProtectorUi::Instance();
    }
};

TEST_F(DefenceTest, MonstersChasingThePlayerIntoTheVillageStopAtTheEdgeAndTurnAway) {
    const float radius = VillageProtector::GetRadius();
    Teleport(radius + 8, 0);
    // Handles turn false when their enemy is destroyed, which lets the loop below report a death
    // instead of reading a dead object.
    std::vector<engine::Handle<Enemy>> chasers;
    for (auto [kind, x, z] : {std::tuple{"mummy", radius + 14.f, 2.f}, {"desert_jackal", radius + 12.f, -5.f},
                              {"sand_scorpion", radius + 13.f, 6.f}, {"mummy", radius + 15.f, -1.f}}) {
        Enemy& e = Spawn(kind, x, z);
        e.MakeAggro();
        chasers.push_back(&e);
    }
    Seconds(0.5);
    // The player runs home, just over the edge: near enough that the chase is not given up on
    // the way, so they follow right to the edge. Its spells stay put, or they would fell them there.
    PlayerCombat::Instance().SetEnabled(false);
    Teleport(radius - 3, 0);
    float nearest = 1e9f;
    // The distance is checked on each of the 720 frames, since a monster that stepped over the
    // edge and back would look fine at the end.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frames(1);
        for (auto& e : chasers) {
            ASSERT_TRUE(e) << "nothing may kill them here";
            const float d = KeepOutZone::DistanceFromCenter(e->GetTransform().Position());
            ASSERT_GE(d, radius) << "frame " << frame << ": a monster crossed into the safe area";
            nearest = std::min(nearest, d);
        }
    }
    // Without this the test would also pass if the monsters had never come near the edge.
    EXPECT_LT(nearest, radius + 4.f) << "they did come to the edge";
    for (auto& e : chasers) EXPECT_EQ(e->state, Enemy::State::Wander) << "turned away, not still chasing";
    EXPECT_TRUE(PlayerCombat::IsMax()) << "none reached the player";
}

// A new game's safe area holds the whole village: every building site with the largest solid any
// of its levels stands on, and the protector shrine itself.
TEST_F(DefenceTest, TheStartingSafeAreaHoldsEveryBuildingSiteAndTheShrine) {
    const float radius = VillageProtector::GetRadius();
    EXPECT_LT(KeepOutZone::DistanceFromCenter(VillageProtector::Position()) + 1.3f, radius) << "the shrine";
    const auto& plots = BuildingManager::Instance().plots;
    ASSERT_EQ(plots.size(), 5u);
    for (const auto& [data, plot] : plots) {
        ASSERT_TRUE(plot);
        engine::Object& site = *plot->Parent();
        float reach = 2;  // the plot's own patch of ground
        for (engine::Object* level : site.Children()) {
            if (auto* box = level->GetComponent<engine::BoxCollider>()) {
                const glm::vec3 half = box->LocalExtents();
                // Half the diagonal of the box's footprint reaches its corners whichever way the
                // building is turned: half sizes of 3 and 4 give 5.
                reach = std::max(reach, std::hypot(half.x, half.z));
            }
            for (engine::Object* point : level->Children())
                reach = std::max(reach, glm::length(glm::vec2(point->GetTransform().localPosition.x,
                                                              point->GetTransform().localPosition.z)) + 0.5f);
        }
        // Centre distance plus reach is the farthest the site can extend from the middle of the
        // village, so comparing the sum with the radius covers the whole footprint and not just
        // its centre.
        EXPECT_LE(KeepOutZone::DistanceFromCenter(site.GetTransform().Position()) + reach, radius) << data->displayName;
    }
}

TEST_F(DefenceTest, ThePlayerHealsInsideTheSafeAreaOnlyAndCrossingIsAnnounced) {
    Teleport(VillageProtector::GetRadius() + 6, 0);
    PlayerCombat::Instance().Damage(60, false);
    const float hurt = PlayerCombat::Health();
    Seconds(3);
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), hurt) << "no healing out in the desert";
    Teleport(2, 2);
    Frames(3);
    EXPECT_TRUE(UiFactory::IsScreenUp("TemporaryTextUi"));
    Seconds(1);
    EXPECT_GT(PlayerCombat::Health(), hurt + 10);
    Seconds(3);
    EXPECT_TRUE(PlayerCombat::IsMax());
    EXPECT_EQ(MusicJukebox::Loudest(), MusicMood::Village);

    PlayerCombat::Instance().Damage(30, false);
    Seconds(0.2);
    Teleport(VillageProtector::GetRadius() + 6, 0);
    // Health is read before any frame passes after the move, so not even one more step of healing
    // is tolerated outside.
    const float outside = PlayerCombat::Health();
    Seconds(2);
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), outside) << "leaving stops the healing";
    EXPECT_FALSE(PlayerCombat::Instance().shouldRegenerate);
}

TEST_F(DefenceTest, WideningFromTheSmallestCostsTheFormulaEachTimeAndStopsAt48) {
    VillageProtector::SetRadius(4);
    // This is exactly the sum of the fifteen costs below, so the last purchase leaves 0 gold and a
    // wrong price anywhere would show.
    EconomySystem::SetGold(1046);
    VillageProtectorUi& screen = OpenScreen();
    EXPECT_TRUE(TimeManager::IsPaused());
    // The distance shown to the player is not the raw radius: a radius of 4 reads as 2 meters.
    EXPECT_NE(screen.currentProtectDistance->Text().find("Current protection distance is: 2 meters"), std::string::npos);
    const std::uint32_t costs[] = {7, 13, 20, 29, 37, 46, 56, 66, 77, 87, 98, 110, 121, 133, 146};
    float radius = 4;
    for (std::uint32_t cost : costs) {
        const std::uint32_t before = EconomySystem::GetGold();
        EXPECT_EQ(VillageProtector::GetUpgradeCost(radius), cost) << "radius " << radius;
        screen.Upgrade();
        EXPECT_EQ(before - EconomySystem::GetGold(), cost) << "radius " << radius;
        // Each step adds 3: fourteen purchases lead from 4 to 46, and the fifteenth would give 49
        // but is held at 48.
        radius = std::min(48.f, radius + 3);
        EXPECT_FLOAT_EQ(VillageProtector::GetRadius(), radius);
    }
    EXPECT_EQ(EconomySystem::GetGold(), 0u);
    EXPECT_TRUE(VillageProtector::IsMax());
    EXPECT_EQ(screen.buttonText->Text(), "Already at max");
    EXPECT_FALSE(screen.upgradeButton->interactable);
    // The record takes the last sum as it is, 46 + 3 = 49, while the radius in play is 48. Code
    // that reads the record directly must expect a value above the limit.
    EXPECT_FLOAT_EQ(GameManager::SaveData().protectiveRadius, 49) << "recorded unclamped, clamped at load";

    EconomySystem::SetGold(1000);
    // Upgrade is called directly, past the disabled button, so the refusal has to come from the
    // purchase itself.
    screen.Upgrade();
    EXPECT_EQ(EconomySystem::GetGold(), 1000u) << "nothing is charged at the widest";
    EXPECT_FLOAT_EQ(VillageProtector::GetRadius(), 48);
    EXPECT_EQ(KeepOutZone::Instance().radius, 48) << "the monsters' edge follows";
    VillageProtectorUi::Close();
    Seconds(1);
    EXPECT_FALSE(TimeManager::IsPaused());
    EXPECT_FALSE(VillageProtectorUi::Exists());
}

TEST_F(DefenceTest, APurchaseWithoutTheGoldChangesNothing) {
    VillageProtector::SetRadius(4);
    // One short of the price of 7 at radius 4, the closest a purchase can come to being affordable
    // and still fail.
    EconomySystem::SetGold(6);
    VillageProtectorUi& screen = OpenScreen();
    EXPECT_EQ(screen.buttonText->Text(), "Need 7<sprite name=\"gold\" >");
    EXPECT_FALSE(screen.upgradeButton->interactable);
    const GlobalSaveData before = GameManager::SaveData();
    screen.Upgrade();
    EXPECT_EQ(EconomySystem::GetGold(), 6u);
    EXPECT_FLOAT_EQ(VillageProtector::GetRadius(), 4);
    EXPECT_TRUE(GameManager::SaveData() == before);
    // Exactly the price is enough. The screen is closed and opened again before its text is read,
    // so the new amount of gold is picked up on opening.
    EconomySystem::SetGold(7);
    VillageProtectorUi::Close();
    Seconds(1);
    EXPECT_EQ(OpenScreen().buttonText->Text(), "Upgrade <sprite name=\"gold\" >7");
}

TEST_F(DefenceTest, TheProtectorStaysShutDuringAFight) {
    Enemy& e = Spawn("mummy", At().x + 4, At().z + 4);
    // The monster is held still near the player so that the fight is still on when the screen is
    // asked for.
    e.navAgent->SetStopped(true);
    Seconds(1);
    ASSERT_TRUE(CombatTargetSystem::InCombat());
    VillageProtectorUi::Open();
    Frames(2);
    EXPECT_FALSE(VillageProtectorUi::Exists());
    EXPECT_TRUE(UiFactory::IsScreenUp("TemporaryTextUi"));
}

TEST_F(DefenceTest, TheWidenedRadiusSurvivesARestart) {
    EconomySystem::SetGold(500);
    OpenScreen().Upgrade();
    const float widened = VillageProtector::GetRadius();
    VillageProtectorUi::Close();
    Seconds(1);
    Launch();
    EXPECT_FLOAT_EQ(VillageProtector::GetRadius(), widened);
    // The monsters' edge is checked separately, as it keeps its own copy of the radius and must be
    // set at start as well as on purchase.
    EXPECT_FLOAT_EQ(KeepOutZone::Instance().radius, widened);
}

TEST_F(DefenceTest, ADamagedSavesRadiusStartsTheGameWithASoundOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Values outside 4 to 48 go to the nearer limit, infinities included, and 30 passes through
    // untouched. NaN needs care of its own: every ordered comparison with it is false, so a plain
    // clamp would let it through, and here it must become 4.
    const std::pair<float, float> cases[] = {{0, 4}, {3.9f, 4}, {-20, 4}, {60, 48}, {nan, 4}, {inf, 48}, {-inf, 4}, {30, 30}};
    for (auto [saved, expected] : cases) {
        // The running game is ended before the file is written, so it cannot save over the
        // prepared record. Everything but the radius comes from the authored record, which ties
        // the outcome to that one value.
        game.reset();
        GlobalSaveData record = authored;
        record.protectiveRadius = saved;
        std::filesystem::create_directories(SaveFile().parent_path());
        BinaryDataSaver::WriteFile(SaveFile(), record);
        Launch();
        EXPECT_FLOAT_EQ(VillageProtector::GetRadius(), expected) << "saved " << saved;
    }
}

TEST_F(DefenceTest, TheFogTurnsOnABossAndClearsOnAnyEnd) {
    auto* settings = Scene().FindComponent<engine::RenderSettings>();
    const glm::vec4 normal = settings->EffectiveFogColor();
    EXPECT_STREQ(FogManager::Mood(), "normal");
    // No frame runs between the event and the checks, so mood and colour must change within the
    // event's own handling.
    Events::OnBossSpawn.Raise();
    EXPECT_STREQ(FogManager::Mood(), "danger");
    EXPECT_NE(settings->EffectiveFogColor(), normal) << "the world's fog itself turned";
    Events::OnEnd.Raise();
    EXPECT_STREQ(FogManager::Mood(), "normal");
    EXPECT_EQ(settings->EffectiveFogColor(), normal);
}

TEST_F(DefenceTest, UnderABossTheHazeClosesInTheSunDimsAndTheSkyTurnsAndAllComesBack) {
    auto* settings = Scene().FindComponent<engine::RenderSettings>();
    engine::Camera* camera = engine::Camera::Main(Scene());
    ASSERT_NE(camera, nullptr);
    // The starting values are kept to compare for exact equality after the end. Restoring them by
    // reversing the arithmetic could miss by a rounding error, so the old values themselves have
    // to come back.
    const float fogEnd = settings->fogEnd, light = settings->lightIntensity;
    const glm::vec4 sky = camera->clearColor;
    Events::OnBossSpawn.Raise();
    EXPECT_LT(settings->fogEnd, fogEnd * 0.5f) << "the haze is brought close";
    EXPECT_LT(settings->lightIntensity, light);
    // Only the colour channels are compared, so a change in alpha alone would not count as the sky
    // turning.
    EXPECT_GT(glm::length(glm::vec3(camera->clearColor - sky)), 0.3f) << "the sky visibly turns";
    Events::OnEnd.Raise();
    EXPECT_EQ(settings->fogEnd, fogEnd);
    EXPECT_EQ(settings->lightIntensity, light);
    EXPECT_EQ(camera->clearColor, sky);
}

TEST_F(DefenceTest, WithScreenFlashesTurnedDownABossDarkensTheWorldGently) {
    auto* settings = Scene().FindComponent<engine::RenderSettings>();
    const float fogEnd = settings->fogEnd;
    quorrin::Accessibility::SetScreenFlashes(quorrin::Accessibility::Level::Off);
    Events::OnBossSpawn.Raise();
    Frames(1);
    // For a fogEnd of 100, the haze must still lie beyond 90 after one frame, be under 90 after
    // two seconds and under 50 about two seconds later. With flashes at full the last mark is
    // reached at once.
    EXPECT_GT(settings->fogEnd, fogEnd * 0.9f) << "no sudden darkening";
    Seconds(2);
    EXPECT_LT(settings->fogEnd, fogEnd * 0.9f) << "it comes on over a few seconds";
    Seconds(2.2);
    EXPECT_LT(settings->fogEnd, fogEnd * 0.5f) << "and closes in all the same";
    // The setting is static and outlives this test's scene, so it is put back for tests that
    // expect the immediate change.
    quorrin::Accessibility::SetScreenFlashes(quorrin::Accessibility::Level::Full);
}

}  // namespace
