/*
 * Checks the wizard's shop from its price and text functions up to purchases in a running game.
 * The plain tests feed levels to static functions, with extremes that a save could hold. The
 * WizardShopTest cases write a save with chosen levels and gold, launch from it, walk the player
 * to the wizard, buy through buttons or direct calls, and then compare the purse, the levels, the
 * rows and the file on disk. LaunchWith, Play and OpenShop are used in that order, since the shop
 * needs a started game and the game reads the save at launch.
 */
#include <cmath>
#include <limits>

#include "engine/render/virtual_camera.h"
#include "engine/ui/ui_system.h"
#include "game/boot/world_scene.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"
#include "game/enemies/enemy_spawner.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/ui_factory.h"
#include "game/wizard/upgrade_wizard.h"
#include "game/wizard/wizard_shop_ui.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using StatType = WizardShopUi::StatType;
// The largest level or purse a 32-bit field holds, 4294967295; one more wraps to 0.
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

TEST(WizardPrice, FollowsTheTotalOfTheLevels) {
    // Indexed by the sum of the four levels, not by the level being bought. The expected numbers
    // fit level * level / 5 + 2 * level, rounded down: for 9 that is 16.2 + 18 = 34.2, so 34.
    const std::uint32_t prices[] = {0, 2, 4, 7, 11, 15, 19, 23, 28, 34, 40};
    for (std::uint64_t level = 0; level <= 10; ++level)
        EXPECT_EQ(WizardShopUi::UpgradeCost(level), prices[level]) << "total level " << level;
    EXPECT_EQ(WizardShopUi::UpgradeCost(15), 75u);
    EXPECT_EQ(WizardShopUi::UpgradeCost(20), 120u);
    EXPECT_EQ(WizardShopUi::UpgradeCost(30), 240u);
}

TEST(WizardPrice, AnyLevelsASaveCanHoldGiveAPriceInRange) {
    // The sum needs 64 bits: in 32 bits, kMax + 3 would come out as 2 and the shop would sell
    // almost for nothing.
    EXPECT_EQ(WizardShopUi::TotalLevel(CombatStats{kMax, kMax, kMax, kMax}), 4ull * kMax) << "no 32-bit wrap";
    EXPECT_EQ(WizardShopUi::TotalLevel(CombatStats{kMax, 1, 1, 1}), std::uint64_t{kMax} + 3);
    EXPECT_EQ(WizardShopUi::UpgradeCost(4ull * kMax), kMax) << "held at the largest purse";
    EXPECT_EQ(WizardShopUi::UpgradeCost(std::uint64_t{kMax} + 3), kMax);
    // These two totals lie on either side of the limit. By the pattern of the small prices,
    // 146,600 would cost about 4,298.6 million, above kMax and so held there, while 146,000 costs
    // about 4,263.5 million and still fits.
    EXPECT_EQ(WizardShopUi::UpgradeCost(146'600), kMax) << "a price past 32 bits";
    EXPECT_LT(WizardShopUi::UpgradeCost(146'000), kMax);
}

TEST(WizardRows, WriteTheLevelAndWhatItIsWorth) {
    struct Case {
        StatType type;
        std::uint32_t level;
        const char* label;
        const char* value;
    };
    // Health reads 100 + 10 a level, damage 10 + 1, the cast interval 1 s less 0.05 a level and
    // crits 10 % + 3 a level. The interval stops at 0.1 s, reached at level 18 (1 - 0.9); level 40
    // would otherwise give -1 s. Crits stop at 100 %, and health at the largest signed 32-bit
    // number.
    const Case cases[] = {
        {StatType::Health, 1, "Health 1", "110 health"},
        {StatType::Damage, 1, "Damage 1", "11 damage a spell"},
        {StatType::CastRate, 1, "Cast Rate 1", "Cast every 0.95 s"},
        {StatType::CritChance, 1, "Crits 1", "13 % critical chance"},
        {StatType::CastRate, 18, "Cast Rate 18", "Cast every 0.1 s"},
        {StatType::CastRate, 40, "Cast Rate 40", "Cast every 0.1 s"},
        {StatType::CritChance, 0, "Crits 0", "10 % critical chance"},
        {StatType::Health, 0, "Health 0", "100 health"},
        {StatType::Health, kMax, "Health 4294967295", "2147483647 health"},
        {StatType::Damage, kMax, "Damage 4294967295", "4294967000 damage a spell"},
        {StatType::CritChance, kMax, "Crits 4294967295", "100 % critical chance"},
        {StatType::CastRate, kMax, "Cast Rate 4294967295", "Cast every 0.1 s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombatStatUi::LabelText(c.type, c.level), c.label);
        EXPECT_EQ(CombatStatUi::ValueText(c.type, c.level), c.value) << c.label;
    }
    // Seven significant digits are kept, so the eighth is rounded away and filled with a zero,
    // never written with an exponent. This is also why the highest damage above ends in 000.
    EXPECT_EQ(CombatStatUi::Decimal(12345678.f), "12345680");
    EXPECT_EQ(CombatStatUi::Decimal(0.5f), "0.5");
    EXPECT_EQ(CombatStatUi::Decimal(1234567.f), "1234567");
}

class WizardShopTest : public testing_support::WorldTest {
protected:
    engine::Scene& Scene() { return game->scene; }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }
    // The save must be on disk before Launch, which loads it. The same values go into authored,
    // which Saved later hands to LoadData.
    void LaunchWith(CombatStats stats, std::uint32_t gold) {
        authored.combatStats = stats;
        authored.gold = gold;
        BinaryDataSaver::SaveData(authored);
        Launch();
    }
    void Play() {
        Click("Play");
        Seconds(3);
        // Spawning stops before the kill, so no new enemy takes the place of the dead ones while
        // the test counts gold and health.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        Seconds(0.5);
    }
    // Opens the shop the way a player does: walks up to the wizard and taps him.
    WizardShopUi& OpenShop() {
        auto* wizard = UpgradeWizard::Find(Scene());
        EXPECT_TRUE(wizard);
        PlayerController::Instance().GetTransform().localPosition = wizard->GetTransform().Position() + glm::vec3(0, 0, 2.5f);
        Frames(2);
        wizard->Clicked();
        Frames(2);
        EXPECT_TRUE(WizardShopUi::Exists());
        return WizardShopUi::Instance();
    }
    // Looks the row up by its stat, so the tests do not depend on the order of the rows. The rows
    // belong to the open shop, so the reference is good only while that shop exists.
    CombatStatUi& Row(StatType type) {
        for (auto& row : WizardShopUi::Instance().upgradeOptions)
            if (row && row->statType == type) return *row;
        throw std::runtime_error("no row");
    }
    // Reads the file again on each call, so it shows what was really saved and not what the
    // running game holds.
    std::unique_ptr<GlobalSaveData> Saved() { return BinaryDataSaver::LoadData(authored); }
    std::vector<float> Shakes() {
        std::vector<float> strengths;
        for (const auto& impulse : engine::CameraImpulses::Of(Scene()).Active()) strengths.push_back(impulse.strength);
        return strengths;
    }
};

TEST_F(WizardShopTest, APurchaseTakesThePriceOnceRaisesOneLevelAndIsSaved) {
    LaunchWith(CombatStats{}, 30);
    Play();
    OpenShop();
    // New stats start at level 1 each, a total of 4, so every row asks 11.
    for (auto type : {StatType::Health, StatType::Damage, StatType::CastRate, StatType::CritChance}) {
        EXPECT_EQ(Row(type).upgradeText->Text(), "Upgrade <sprite name=\"gold\">11");
        EXPECT_TRUE(Row(type).upgradeButton->interactable);
    }
    Click("Buy Damage");
    // 30 - 11 = 19. The total is now 5, so all four rows move to 15, including those whose own
    // level did not change.
    EXPECT_EQ(EconomySystem::GetGold(), 19u);
    EXPECT_EQ(GameManager::PlayerStats(), (CombatStats{1, 2, 1, 1}));
    EXPECT_EQ(Row(StatType::Damage).label->Text(), "Damage 2");
    EXPECT_EQ(Row(StatType::Damage).value->Text(), "12 damage a spell");
    EXPECT_EQ(Row(StatType::Health).upgradeText->Text(), "Upgrade <sprite name=\"gold\">15") << "every row's price";
    EXPECT_EQ(Row(StatType::Damage).upgradeText->Text(), "Upgrade <sprite name=\"gold\">15");
    // The save is written at the end of a frame, so the file is read only after one has passed.
    Frames(1);
    auto saved = Saved();
    ASSERT_TRUE(saved && saved->combatStats);
    EXPECT_EQ(*saved->combatStats, (CombatStats{1, 2, 1, 1})) << "saved at once, before the window closes";
    EXPECT_EQ(saved->gold, 19u);

    Launch();
    EXPECT_EQ(GameManager::PlayerStats(), (CombatStats{1, 2, 1, 1})) << "a restart keeps it";
    EXPECT_EQ(EconomySystem::GetGold(), 19u);
}

TEST_F(WizardShopTest, TooLittleGoldChangesNothing) {
    LaunchWith(CombatStats{1, 1, 0, 0}, 3);  // the price of a total of 2 is 4
    Play();
    auto& shop = OpenShop();
    for (auto type : {StatType::Health, StatType::Damage, StatType::CastRate, StatType::CritChance}) {
        EXPECT_FALSE(Row(type).upgradeButton->interactable);
        EXPECT_EQ(Row(type).upgradeText->Text(), "Need more gold (<sprite name=\"gold\">4)");
    }
    Frames(1);
    const auto writes = Saved();
    // Both calls go past the disabled buttons, so the purchase itself has to check the gold.
    shop.Upgrade(StatType::Health);
    Row(StatType::Damage).Buy();
    Frames(1);
    EXPECT_EQ(EconomySystem::GetGold(), 3u);
    EXPECT_EQ(GameManager::PlayerStats(), (CombatStats{1, 1, 0, 0}));
    EXPECT_FALSE(shop.hasUpgraded);
    EXPECT_EQ(*Saved()->combatStats, *writes->combatStats);
    EconomySystem::AddGold(1);
    // Adding gold from outside does not go through the shop, so the test asks it to work out its
    // buttons again. Gold equal to the price is enough.
    shop.RefreshStatIcons();
    EXPECT_TRUE(Row(StatType::Health).upgradeButton->interactable) << "4 is enough";
}

TEST_F(WizardShopTest, AHealthLevelRaisesTheMaximumAndRefills) {
    LaunchWith(CombatStats{}, 100);
    Play();
    // Well below the maximum, to tell a refill from a mere raise: level 2 gives 120, and health
    // must reach all of it rather than gain the 10 of one level.
    PlayerCombat::SetHealth(40);
    OpenShop();
    Click("Buy Health");
    EXPECT_FLOAT_EQ(PlayerCombat::MaxHealth(), 120.f);
    EXPECT_FLOAT_EQ(PlayerCombat::Health(), 120.f);
    EXPECT_EQ(Row(StatType::Health).value->Text(), "120 health");
}

TEST_F(WizardShopTest, OnlyClosingAfterAPurchaseSpinsAndShakes) {
    LaunchWith(CombatStats{}, 100);
    Play();
    OpenShop();
    EXPECT_EQ(Scene().Time().game.timeScale, 0.f) << "game time stands still while it is open";
    // Nothing was bought, so closing only gives time back. The same click after a purchase below
    // also starts the shake and the spin.
    Click("Close");
    EXPECT_EQ(Scene().Time().game.timeScale, 1.f);
    EXPECT_TRUE(Shakes().empty());
    EXPECT_NE(PlayerController::Instance().state, PlayerController::State::Spinning);
    Seconds(1);
    EXPECT_FALSE(WizardShopUi::Exists()) << "gone half a second after closing";

    OpenShop();
    Click("Buy Crits");
    Click("Close");
    // The shake is there as soon as the window closes; the spin is checked one frame later.
    EXPECT_EQ(Shakes(), std::vector<float>{WizardShopUi::CloseShake});
    Frames(1);
    EXPECT_EQ(PlayerController::Instance().state, PlayerController::State::Spinning);
}

// A save is outside input: whatever levels it holds, the game starts and every number stays finite.
TEST_F(WizardShopTest, UntrustedLevelsStartTheGameWithFinitePrices) {
    struct Case {
        CombatStats stats;
        std::uint32_t price;
    };
    // The totals are 0, 4 * kMax, kMax + 3 and kMax. The first costs nothing, and the other three
    // are held at kMax.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0},
        {{kMax, kMax, kMax, kMax}, kMax},
        {{kMax, 1, 1, 1}, kMax},
        {{0, kMax, 0, 0}, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stats.healthLevel);
        // One gold short of the highest price, so the purse is nearly full yet cannot pay it. Each
        // round launches a new game from its own save.
        LaunchWith(c.stats, kMax - 1);
        Play();
        EXPECT_EQ(GameManager::PlayerStats(), c.stats) << "kept as saved";
        EXPECT_EQ(WizardShopUi::GetUpgradeCost(), c.price);
        EXPECT_TRUE(std::isfinite(PlayerCombat::MaxHealth()));
        EXPECT_GE(PlayerCombat::MaxHealth(), 100.f);
        OpenShop();
        for (auto& row : WizardShopUi::Instance().upgradeOptions) EXPECT_FALSE(row->value->Text().empty());
        Click("Close");
    }
}

TEST_F(WizardShopTest, ALevelAtTheTopIsNotSoldAgain) {
    // The total and so the price are kMax, and the purse holds exactly that. Gold is therefore no
    // obstacle, and only the level at its top can stop the sale.
    LaunchWith(CombatStats{0, 0, 0, kMax}, kMax);
    Play();
    auto& shop = OpenShop();
    EXPECT_EQ(Row(StatType::CritChance).upgradeText->Text(), "Mastered");
    EXPECT_FALSE(Row(StatType::CritChance).upgradeButton->interactable);
    // Called directly because the button is disabled. A sale here would turn the level into 0 and
    // empty the purse.
    shop.Upgrade(StatType::CritChance);
    EXPECT_EQ(GameManager::PlayerStats().critChanceLevel, kMax) << "no wrap to 0";
    EXPECT_EQ(EconomySystem::GetGold(), kMax);
}

}  // namespace
