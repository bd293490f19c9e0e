/*
 * Pins the plain rules behind camels and companions without building a scene: how a typed name is
 * cleaned, what a level costs in experience, how strikes and crit chances grow, and what the
 * upgrade screen writes. Inputs go straight into static functions and the results are compared.
 * The number rules are tried at ordinary values and at the 32-bit top, where a wrap or an infinity
 * would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/companions/camel.h"
#include "game/companions/friend.h"
#include "game/companions/friend_upgrade.h"

namespace {

using namespace quorrin;
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// A camel's name is typed by the player: kept literally, trimmed, capped, and never empty.
TEST(CamelNameTest, NamesAreTrimmedCappedAndKeptLiterally) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* why;
    };
    // Trimming has to happen after the cut as well: the first 20 characters of the row with the
    // tail end in a blank, which then goes and leaves 19. Each broken byte turns into a mark of
    // its own, while control characters vanish without leaving a blank.
    const Case cases[] = {
        {"Sandy", "Sandy", "a plain name"},
        {"  Sandy \t", "Sandy", "blanks either side go"},
        {"Big  Humphrey", "Big  Humphrey", "blanks inside stay"},
        {"<b>Sandy</b> 🐪", "<b>Sandy</b> 🐪", "markup and an emoji are kept as typed"},
        {"Zahra المسافرة", "Zahra المسافرة", "any script"},
        {"", "", "nothing typed"},
        {"   \t ", "", "only blanks"},
        {"\xe3\x80\x80Noor\xc2\xa0", "Noor", "wide and no-break spaces trim too"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST", "cut at 20 characters"},
        {"🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪", "🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪🐪",
         "counted in characters, not bytes"},
        {"ABCDEFGHIJKLMNOPQRS  tail", "ABCDEFGHIJKLMNOPQRS", "no blank left at the cut"},
        {"Bad\xff\xfeName", "Bad\xef\xbf\xbd\xef\xbf\xbdName", "broken bytes show as replacement marks"},
        {"Line\nBreak\x07", "LineBreak", "control characters go"},
    };
    for (const auto& c : cases) EXPECT_EQ(CamelName::Clean(c.typed), c.kept) << c.why;
}

TEST(FriendRulesTest, ExperienceNeededFollowsTheTotalLevelAndStaysInRange) {
    const std::pair<std::uint32_t, std::uint32_t> table[] = {{0, 15},  {1, 25},  {2, 39},  {3, 56},  {4, 75},  {5, 96},
                                                             {6, 117}, {7, 140}, {8, 164}, {9, 188}, {10, 214}};
    for (auto [level, needed] : table) EXPECT_EQ(Friend::GetRequiredExperience(level), needed) << "level " << level;
    EXPECT_EQ(Friend::GetRequiredExperience(kMax), kMax) << "beyond the 32-bit range it holds at the top";
    EXPECT_EQ(Friend::GetRequiredExperience(100000000), kMax);
}

TEST(FriendRulesTest, StrikesAndCritsStayFiniteAtEveryLevel) {
    EXPECT_FLOAT_EQ(FriendCombat::StrikePower(10, 0, 0), 10);
    EXPECT_FLOAT_EQ(FriendCombat::StrikePower(10, 2, 0), 14);
    EXPECT_FLOAT_EQ(FriendCombat::StrikePower(10, 1, 2), 24);
    EXPECT_TRUE(std::isfinite(FriendCombat::StrikePower(10, kMax, std::numeric_limits<std::int32_t>::max())));
    // The values fit 0.1 plus 0.1 times the square root of the level: 0.2 at 1, 0.3 at 4. At the
    // top only finiteness is asked, not a chance below 1.
    EXPECT_FLOAT_EQ(FriendCombat::CritChance(0), 0.1f);
    EXPECT_FLOAT_EQ(FriendCombat::CritChance(1), 0.2f);
    EXPECT_NEAR(FriendCombat::CritChance(4), 0.3f, 1e-6f);
    EXPECT_TRUE(std::isfinite(FriendCombat::CritChance(kMax)));
}

TEST(FriendRulesTest, TheUpgradeScreenShowsTheNextLevelsAndNeverWrapsThem) {
    const FriendStats stats{40, 2, 1, 0};
    // The levels 2, 1 and 0 add up to 3, and the screen names the level to come, 4.
    EXPECT_EQ(FriendUpgradeUi::LevelText(stats), "Level 4");
    EXPECT_EQ(FriendUpgradeButton::Caption("Stronger Swipe", 2), "Stronger Swipe \n Level 3");
    const FriendStats raised = FriendUpgradeUi::Raised(stats, UpgradeType::CritChance);
    EXPECT_EQ(raised.critChanceLevel, 2u);
    EXPECT_EQ(raised.experience, 40u) << "the companion itself spends the experience";

    const FriendStats top{kMax, kMax, 0, 0};
    EXPECT_EQ(FriendUpgradeUi::Raised(top, UpgradeType::Damage).damageLevel, kMax) << "the last level stays the last";
    // The number shown is one above 4294967295, which no longer fits in 32 bits; added up in that
    // width it would read 0.
    EXPECT_EQ(FriendUpgradeButton::Caption("Stronger Swipe", kMax), "Stronger Swipe \n Level 4294967296");
    EXPECT_EQ(FriendUpgradeUi::LevelText(top), "Level 4294967296");
}

}  // namespace
