/*
 * Steers the player with keys, stick and taps in a launched game, lets game time run, then checks
 * where the player ended up and what state it reports. Each case starts from the fixture's world,
 * with Play already clicked and the enemies removed. A held key or stick keeps steering across the
 * waits until it is let go, which several cases use to show that a menu, a spin or the title
 * screen really holds the player. Other calls go straight to the combat, save and automation code,
 * and their effect is read back from the same running scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/widget.h"
#include "game/combat/character_clicker.h"
#include "game/combat/combat_automation.h"
#include "game/combat/rideable.h"
#include "game/combat/combat_stats_calculator.h"
#include "game/combat/spell_manager.h"
#include "engine/audio/audio_system.h"
#include "game/economy/economy_system.h"
#include "game/effects/audio_creator.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_state.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PlayerTest;
using State = PlayerController::State;

// Open sand with nothing in the way for twenty units east.
constexpr float kOpenX = 25, kOpenZ = -45;

TEST_F(PlayerTest, HoldingTheStickWalksAtItsSpeedAndLettingGoStopsAtOnce) {
    Teleport(kOpenX, kOpenZ);
    Hold(engine::Key::D);
    Seconds(0.25);  // the smoothing reaches the full deflection within a few frames
    // Measuring starts once the smoothing has settled, so the two seconds contain full speed only:
    // about 10.8 units, halved, give 5.4.
    const glm::vec3 from = At();
    Seconds(2);
    const glm::vec3 to = At();
    EXPECT_NEAR(glm::distance(from, to) / 2, 5.4f, 0.05f) << "units per second";
    EXPECT_NEAR(to.z, from.z, 1e-3f) << "D walks straight along +x";
    EXPECT_NEAR(to.y, 1.f, 0.05f) << "standing on the ground";
    EXPECT_TRUE(Player().moving);

    Release(engine::Key::D);
    Frames(3);
    const glm::vec3 stopped = At();
    // The 0.3 units allow for the smoothed direction running out; at 5.4 units a second that is
    // under 0.06 seconds of walking.
    EXPECT_LT(glm::distance(to, stopped), 0.3f);
    EXPECT_FALSE(Player().moving);
    Seconds(1);
    // Compared exactly on purpose: a player at rest must not creep at all.
    EXPECT_EQ(At(), stopped);
}

TEST_F(PlayerTest, TheStickGoesByTheWorldsAxesNotTheCamera) {
    Teleport(kOpenX, kOpenZ);
    Input().SetStick({0.f, 1.f});  // pushed up: forward, away from the camera
    Seconds(1);
    // Up on the stick is -z in the world, so z has to fall from -45 to below -49; a second at 5.4
    // leaves slack for getting up to speed.
    EXPECT_LT(At().z, kOpenZ - 4.f);
    // A nudge so small that the smoothed direction stays under 0.1 does not walk.
    Input().SetStick({0.04f, 0.f});
    // Lets the earlier full push fade out of the smoothed direction; measured sooner, the rest of
    // that walk would be blamed on the nudge.
    Seconds(0.3);
    const glm::vec3 still = At();
    Seconds(1);
    EXPECT_EQ(At(), still);
    Input().SetStick({0.f, 0.f});
}

TEST_F(PlayerTest, AnOpenMenuStopsTheWalkAndClosingItLetsThePlayerGoOn) {
    Teleport(kOpenX, kOpenZ);
    Hold(engine::Key::D);
    Seconds(0.5);
    // Without this the check for a hold below could pass on a player that was not free to begin
    // with.
    ASSERT_TRUE(Player().allowMovement_);

    // A panel that keeps game time running, so only the menu can be what holds the player.
    auto& ui = *Scene().GetSystem<engine::UiSystem>();
    auto& panel = ui.Root().Add<engine::FadeGroup>("TestPanel");
    CanvasMenuUi::SetVisibility(panel, true, 0);
    // No frame runs between the two lines, so showing the panel has to take hold within the call
    // itself.
    EXPECT_FALSE(Player().allowMovement_);
    const glm::vec3 held = At();
    Seconds(1);
    EXPECT_LT(glm::distance(At(), held), 0.15f);

    CanvasMenuUi::SetVisibility(panel, false, 0);
    EXPECT_TRUE(Player().allowMovement_);
    Seconds(1);
    // D is still down, so the walk resumes without a new press; one second at 5.4 covers the 4.5
    // asked for.
    EXPECT_GT(glm::distance(At(), held), 4.5f);

    // The real settings menu does the same.
    Release(engine::Key::D);
    Click("settings");
    EXPECT_FALSE(Player().allowMovement_);
}

TEST_F(PlayerTest, ATapOnACharacterClicksItUnlessThePlayerWalksOrItIsOutOfReach) {
    Teleport(kOpenX, kOpenZ);
    // The player's middle is about 1 above the ground, so the -1 puts the villager's feet on it.
    // The taps then aim 1 up, at the middle of its two-unit box.
    auto& near = Villager(At() + glm::vec3(2.5f, -1.f, 1.5f));
    TapAt(near.GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(near.clicks, 1);

    Hold(engine::Key::W);
    Seconds(0.2);
    TapAt(near.GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(near.clicks, 1) << "taps do nothing while the player walks";
    Release(engine::Key::W);
    // Taps count again only after the walk has ended, so the player must be at rest before the
    // reach is tried.
    Seconds(0.3);

    // Along the camera's view, 31 units out and then 29.
    engine::Camera* camera = engine::Camera::Main(Scene());
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 ahead = camera->GetTransform().Forward();
    // Lowered by one so that the middle of the box, not the feet, lies on the view line: the
    // tapped point is then exactly eye + ahead * 31.
    auto& far = Villager(eye + ahead * 31.f - glm::vec3(0, 1, 0));
    TapAt(far.GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(far.clicks, 0) << "31 units from the camera is out of reach";
    far.GetTransform().SetPosition(eye + ahead * 29.f - glm::vec3(0, 1, 0));
    TapAt(far.GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(far.clicks, 1);

    // A drag that ends on the character is not a tap.
    engine::Camera* cam = engine::Camera::Main(Scene());
    // Only the release lands on the character; the press is 80 screen units to its left. A click
    // judged by the release alone would bring the count to 2.
    glm::vec3 s = cam->WorldToScreenPoint(near.GetTransform().Position() + glm::vec3(0, 1, 0));
    Input().PointerPress({s.x - 80, s.y});
    Frames(1);
    Input().PointerRelease({s.x, s.y});
    Frames(1);
    EXPECT_EQ(near.clicks, 1);
}

TEST_F(PlayerTest, AHouseStopsTheWalkAndThePlayerSlidesAlongItsWall) {
    // The house at (0, -12), 6 wide and 4.5 deep, faces the player walking north.
    Teleport(0.5f, -5.f);
    Hold(engine::Key::W);
    // Reaching the wall takes under a second, about 4.3 units at 5.4 a second, so the player
    // pushes against it for the other two.
    Seconds(3);
    // The front wall is at -12 + 4.5 / 2 = -9.75. The player's radius of 0.45 stops its middle at
    // -9.3, and 0.05 is tolerance.
    EXPECT_GT(At().z, -9.75f + 0.45f - 0.05f) << "never inside the house";
    EXPECT_LT(At().z, -9.f) << "walked right up to its wall";
    EXPECT_NEAR(At().x, 0.5f, 0.05f);

    // W stays down as well, so the push is slanted: the wall takes the part along z, and the part
    // along x must carry the player on.
    Hold(engine::Key::D);
    Seconds(0.4);
    EXPECT_GT(At().x, 1.5f) << "pushing into the wall at a slant slides along it";
    EXPECT_GT(At().z, -9.75f + 0.45f - 0.05f);
}

TEST_F(PlayerTest, FallingBelowTheKillHeightKillsOnceAndThePlayerComesBackInTheOpenFacingTheCamera) {
    EconomySystem::SetGold(50);
    int deaths = 0;
    auto listener = PlayerCombat::Instance().onDeath.Connect([&] { ++deaths; });
    Teleport(158.f, 0.f);  // the ground ends at 160
    Hold(engine::Key::D);
    // The edge is 2 units away, about 0.4 seconds of walking; the rest of the time is for the fall
    // to the kill height.
    Seconds(2.5);
    // Released before the respawn, or the key would walk the player away from the respawn point
    // checked below.
    Release(engine::Key::D);
    EXPECT_EQ(Player().state, State::Dead);
    EXPECT_FALSE(PlayerCombat::IsAlive());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(EconomySystem::GetGold(), 40u) << "a fifth of the gold, at most 20";
    EXPECT_LT(At().y, PlayerController::KillHeight);
    bool sounded = false;
    for (const auto& play : Scene().GetSystem<engine::AudioSystem>()->Log().plays)
        sounded = sounded || play.clip == AudioCreator::References().playerDeath;
    EXPECT_TRUE(sounded) << "the death is heard";

    Seconds(1);
    EXPECT_EQ(deaths, 1) << "still falling, but dead once";
    // A second charge would take a fifth of 40 and leave 32.
    EXPECT_EQ(EconomySystem::GetGold(), 40u);
    // Both ways of changing health are tried on a dead player: a hit must not take it below 0, and
    // a direct set must not raise it.
    PlayerCombat::Instance().Damage(30, false);
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), 0) << "a dead player's health rests at 0";
    PlayerCombat::SetHealth(60);
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), 0) << "nothing heals the fallen before the respawn";
    Seconds(2);
    EXPECT_EQ(Player().state, State::Idle);
    EXPECT_TRUE(PlayerCombat::IsAlive());
    // Back where the run starts: in the open, well clear of the well at the origin.
    EXPECT_NEAR(Flat(At()).x, PlayerCombat::Instance().respawnPoint.x, 0.05f);
    // Flat stores the world's z in y, so this compares z with z.
    EXPECT_NEAR(Flat(At()).y, PlayerCombat::Instance().respawnPoint.z, 0.05f);
    EXPECT_GT(glm::length(Flat(At())), 4.f);
    EXPECT_NEAR(At().y, 1.f, 0.1f);
    EXPECT_TRUE(PlayerCombat::IsMax());
    // Turned to the camera, and in its view at once.
    engine::Camera* camera = engine::Camera::Main(Scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 facing = Player().GetTransform().Forward();
    // Height is dropped from both directions so that only the turn about the upright axis counts.
    // A dot product of 0.9 allows about 26 degrees off.
    glm::vec3 toCamera = camera->GetTransform().Position() - At();
    toCamera.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), glm::normalize(toCamera)), 0.9f);
    const glm::vec3 seen = camera->WorldToScreenPoint(At());
    // A positive z means in front of the camera; without it, x and y could look plausible for a
    // point behind.
    EXPECT_GT(seen.z, 0.f);
    EXPECT_GT(seen.x, 0.f);
    EXPECT_GT(seen.y, 0.f);
}

TEST_F(PlayerTest, TheSpinHoldsThePlayerForItsLengthAndOnlyWhenFree) {
    Player().Spin();
    EXPECT_EQ(Player().state, State::Spinning);
    EXPECT_FALSE(Player().allowMovement_);
    Hold(engine::Key::D);
    const glm::vec3 at = At();
    // The spin must still hold after 1.5 seconds and be over by 1.7, which brackets its length
    // from both sides.
    Seconds(1.5);
    EXPECT_EQ(At(), at) << "no steering while spinning";
    Seconds(0.2);
    EXPECT_EQ(Player().state, State::Idle);
    EXPECT_TRUE(Player().allowMovement_);
    Release(engine::Key::D);
    Seconds(0.2);

    // Not while a menu holds the player, and not while riding.
    Player().SetAllowMovement(false);
    // The player is idle here, so the missing permission to move is the only thing that can refuse
    // the spin.
    Player().Spin();
    EXPECT_EQ(Player().state, State::Idle);
    Player().SetAllowMovement(true);
}

TEST_F(PlayerTest, AfterAnAttackThePlayerCannotSteerForAboutAThirdOfASecond) {
    Teleport(kOpenX, kOpenZ);
    Player().AddFreezeTime(0.4f);
    Hold(engine::Key::D);
    // Still inside the freeze of 0.4 seconds. At 0.6 in all, about 0.2 seconds of walking have
    // passed, roughly 1 unit, of which 0.5 is asked for.
    Seconds(0.25);
    EXPECT_NEAR(At().x, kOpenX, 0.01f);
    Seconds(0.35);
    EXPECT_GT(At().x, kOpenX + 0.5f);

    // Casts quicker than the freeze lasts: the freezes do not pile up into a long rooting.
    Release(engine::Key::D);
    // Added together, these would root the player for 40 * 0.4 = 16 seconds; walking again within
    // 0.7 shows that they do not add up.
    for (int cast = 0; cast < 40; ++cast) Player().AddFreezeTime(0.4f);
    const float x = At().x;
    Hold(engine::Key::D);
    Seconds(0.7);
    EXPECT_GT(At().x, x + 0.3f);
}

// A camel standing in the world, as the companions will build them.
struct TestCamel : Rideable {};

TEST_F(PlayerTest, MountingRidesFasterOnACamelThatLooksLikeTheOneMountedAndDismountingLeavesItBehind) {
    Teleport(kOpenX, kOpenZ);
    auto& camel = Scene().CreateObject("Camel");
    camel.GetTransform().localPosition = At() + glm::vec3(-2, -1, 0);
    // The mesh hangs on a child, not on the object that carries the rideable, so the look can
    // carry over only if children are taken into account.
    auto& look = Scene().CreateObject("Body", &camel);
    auto coat = std::make_shared<engine::Material>(glm::vec4(0.5f, 0.4f, 0.3f, 1));
    look.AddComponent<engine::MeshRenderer>(engine::Shapes::Box(), coat);
    auto& ridden = camel.AddComponent<TestCamel>();

    Player().Spin();
    Player().Mount(ridden);
    EXPECT_EQ(Player().state, State::Spinning) << "no mounting while spinning";
    // Outlasts the spin, which would otherwise refuse the next mount too.
    Seconds(1.8);

    Player().Mount(ridden);
    EXPECT_EQ(Player().state, State::Riding);
    EXPECT_FALSE(camel.ActiveSelf()) << "the world camel is hidden while ridden";
    ASSERT_TRUE(Player().camel);
    EXPECT_TRUE(Player().camel->ActiveSelf());
    auto* riding = Player().camel->GetComponentInChildren<engine::MeshRenderer>();
    // Colours are compared, not material pointers, so the ridden camel may use a material of its
    // own.
    EXPECT_EQ(riding->SharedMaterial()->color, coat->color);
    EXPECT_FLOAT_EQ(Player().capsuleCollider->Height(), 3.f);
    Seconds(0.5);
    // Half the capsule's height of 3 puts the middle 1.5 above the sand, where half of 2 gives 1
    // on foot.
    EXPECT_NEAR(At().y, 1.5f + Sand(), 0.05f) << "the taller capsule stands on the ground";

    Player().Spin();
    EXPECT_EQ(Player().state, State::Riding) << "no spinning while riding";
    Hold(engine::Key::D);
    Seconds(0.25);
    const glm::vec3 from = At();
    Seconds(1);
    // Against 5.4 on foot. Height is left out so that uneven sand does not add to the distance.
    EXPECT_NEAR(glm::distance(Flat(from), Flat(At())), 8.f, 0.1f);
    Release(engine::Key::D);
    Seconds(0.2);

    const glm::vec3 off = At();
    Player().Dismount();
    EXPECT_EQ(Player().state, State::Idle);
    EXPECT_TRUE(camel.ActiveSelf());
    // The camel comes back where the ride ended, one unit below the rider's middle, and not where
    // it was mounted.
    EXPECT_NEAR(glm::distance(camel.GetTransform().Position(), off - glm::vec3(0, 1, 0)), 0.f, 1e-4f);
    EXPECT_FALSE(Player().camel->ActiveSelf());
    EXPECT_FLOAT_EQ(Player().capsuleCollider->Height(), 2.f);
    Seconds(1);
    EXPECT_NEAR(At().y, 1.f + Sand(), 0.05f) << "down off the camel";
    // With nothing ridden any more, a second dismount must leave the state alone.
    Player().Dismount();
    EXPECT_EQ(Player().state, State::Idle);
}

TEST_F(PlayerTest, APotionMayDropOnlyWhileThePlayerIsHurt) {
    int potions = 0;
    // Stands in for the real potion, so that each drop shows up as one call of this function.
    Scene().Templates().Register(GameCharacter::kHealthPotionTemplate, [&](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        ++potions;
        return s.CreateObject("Potion", parent);
    });
    // The values serve twice: as misses later on, and as a gauge here, since an untouched script
    // proves that nothing was drawn.
    Scene().GetRandom().Script({0.9f, 0.9f, 0.9f, 0.9f});
    for (int i = 0; i < 10; ++i) GameCharacter::DropHealth({1, 0, 1});
    EXPECT_EQ(potions, 0);
    EXPECT_EQ(Scene().GetRandom().ScriptLeft(), 4u) << "at full health the chance is not even drawn";

    PlayerCombat::Instance().Damage(30, false);
    EXPECT_FALSE(PlayerCombat::IsMax());
    for (int i = 0; i < 4; ++i) GameCharacter::DropHealth({1, 0, 1});
    EXPECT_EQ(potions, 0) << "four misses in a row";
    // The script held four values and four calls have missed, so this drop has to come from the
    // run of misses and not from a scripted draw.
    GameCharacter::DropHealth({1, 0, 1});
    EXPECT_EQ(potions, 1) << "the fifth is certain";
}

TEST_F(PlayerTest, AutomationWalksThePlayerToACharacterByNameOrClassAndReportsIt) {
    // Goto finishes the walk before it returns, which is why the position is checked with no wait
    // in between.
    CombatAutomation::Goto(Scene(), "ScoreBoard");
    engine::Object* board = Scene().FindObject("ScoreBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_LT(glm::distance(Flat(At()), Flat(board->GetTransform().Position())), 3.5f);
    EXPECT_FALSE(Player().moving);

    // A house is no walkable ground: the walk ends at the nearest ground that is.
    Teleport(kOpenX, kOpenZ);
    CombatAutomation::Goto(Scene(), "Well");
    // The well stands at the origin, so the length of the flat position is the distance to it.
    EXPECT_LT(glm::length(Flat(At())), 3.5f);

    EXPECT_THROW(CombatAutomation::Goto(Scene(), "Nowhere"), std::runtime_error);
    // Teleport takes exactly two plain decimal numbers; one, three, or a word in place of one must
    // throw.
    EXPECT_THROW(CombatAutomation::Teleport(Scene(), "3"), std::runtime_error);
    EXPECT_THROW(CombatAutomation::Teleport(Scene(), "3 north"), std::runtime_error);
    EXPECT_THROW(CombatAutomation::Teleport(Scene(), "3 4 5"), std::runtime_error);
    // Spellings that a lenient number parser might take, wholly or in part, and that must be
    // refused here.
    for (const char* odd : {"1e3 0", "0x10 0", "inf 0", "nan 0", "+3 0", "- 0", ". 0", "1.2.3 0"})
        EXPECT_THROW(CombatAutomation::Teleport(Scene(), odd), std::runtime_error) << odd;
    // A minus sign and a missing leading zero are accepted.
    CombatAutomation::Teleport(Scene(), "-3.5 .5");
    EXPECT_NEAR(At().x, -3.5f, 1e-4f);

    engine::StateValue state = CombatAutomation::PlayerState();
    EXPECT_EQ(state.Find("state")->AsText(), "Idle");
    EXPECT_FALSE(state.Find("moving")->AsBool());
    EXPECT_TRUE(state.Find("allowMovement")->AsBool());
    EXPECT_NEAR(state.Find("y")->AsNumber(), 1.0, 0.05);
    EXPECT_EQ(board->GetComponent<Tappable>()->ClassName(), "ScoreBoard");

    // By class, the nearest of its kind.
    auto& far = Villager(At() + glm::vec3(9, -1, 0));
    auto& near = Villager(At() + glm::vec3(-4, -1, 0));
    // Both objects are named Villager, so only the class can match. The farther one was created
    // first, so taking the first match instead of the nearest would fail.
    EXPECT_EQ(Tappable::FindNamedOrNearest(Scene(), "TapCounter"), &near.GetObject());
    CombatAutomation::Goto(Scene(), "TapCounter");
    EXPECT_LT(glm::distance(Flat(At()), Flat(near.GetTransform().Position())), 2.f);
    EXPECT_GT(glm::distance(Flat(At()), Flat(far.GetTransform().Position())), 5.f);
}

TEST_F(PlayerTest, SavedStatLevelsAtEitherEndOfTheirRangeGiveAPlayableFighter) {
    // Both ends of the 32-bit unsigned range; at the upper one, adding 1 in 32 bits would wrap
    // round to 0.
    for (std::uint32_t level : {0u, 4294967295u}) {
        SCOPED_TRACE(level);
        GlobalSaveData record = authored;
        record.combatStats = CombatStats{level, level, level, level};
        // Written before the launch so that the new run starts from this record.
        BinaryDataSaver::SaveData(record);
        Launch();
        Click("Play");
        Seconds(2.5);
        // Addresses are compared, not values: a copy with equal levels would pass a comparison of
        // values, yet miss later changes to the record.
        EXPECT_EQ(&PlayerCombat::Instance().combatStats(), &*GameManager::SaveData().combatStats)
            << "the very object of the record";
        const float max = PlayerCombat::MaxHealth();
        EXPECT_TRUE(std::isfinite(max));
        EXPECT_FLOAT_EQ(max, static_cast<float>(CombatStatsCalculator::Health(level)));
        EXPECT_GE(max, 100.f);
        EXPECT_TRUE(PlayerCombat::IsMax());
        SpellAttack& spell = SpellManager::CreatePlayerFireSpell(Player(), At() + glm::vec3(0, 0, -5));
        EXPECT_TRUE(std::isfinite(spell.attackPower));
        EXPECT_GE(spell.attackPower, 10.f);
        // Less than the 100 health that even level 0 must give, so the player survives at either
        // end.
        PlayerCombat::Instance().Damage(50, false);
        EXPECT_TRUE(PlayerCombat::IsAlive());
    }
}

TEST_F(PlayerTest, TheTitleScreenHoldsThePlayer) {
    Launch();  // a new run, the title up again
    Hold(engine::Key::D);
    const glm::vec3 at = At();
    Seconds(1);
    // Height is left out, so settling on the ground does not count as walking.
    EXPECT_EQ(Flat(At()), Flat(at));
    Release(engine::Key::D);
    Click("Play");
    Seconds(2.5);
    EXPECT_TRUE(Player().allowMovement_);
}

}  // namespace
