/*
 * Tests the cactus god's gold throw on its own, then the whole offering in the running world. An
 * offering goes from the tapped god to its window, where a slider sets the number of flowers, and
 * then to a throw that drops gold and perhaps ankhs over several frames. Random draws are
 * scripted, so ankh counts are exact. The world tests compare piles on the ground before and
 * after, and also cover an unbuilt god and one that is still throwing.
 */
#include <algorithm>
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/trade/cactus_god.h"
#include "game/ui/ui_factory.h"
#include "trade_fixture.h"

namespace {

using namespace quorrin;
using Throw = CactusGod::Throw;

struct Thrown {
    int medium = 0, big = 0, ankhs = 0, chances = 0;
    std::vector<Throw> order;
};

// The whole throw for `amount`, every ankh draw a hit.
Thrown ThrowFor(std::int32_t amount, bool ankhs) {
    Thrown out;
    engine::Random always;
    // The loop has no step of its own: RewardStep moves i forward, by a whole pile or by a single
    // coin's worth.
    for (std::int32_t i = 0; i < amount;) {
        // Each pass is given one draw of 0, the lowest value, which counts as a hit.
        always.Script({0.f});
        for (Throw t : CactusGod::RewardStep(i, amount, ankhs, always)) {
            out.order.push_back(t);
            if (t == Throw::MediumGold) ++out.medium;
            if (t == Throw::BigGold) ++out.big;
            if (t == Throw::Ankh) ++out.ankhs;
        }
        ++out.chances;
    }
    return out;
}

TEST(CactusGodThrow, HandsOutWholePilesAndOneAnkhChancePerStep) {
    struct Case {
        std::int32_t amount;
        // A medium pile needs more than 10 left: 11 gives one pile and a pass for the last unit,
        // while 10 gives ten passes and no pile. For 30, piles at 0 and 10 leave 10 units, so 2 +
        // 10 = 12 passes.
        int medium, big, chances;
    } cases[] = {{100, 5, 2, 7}, {50, 2, 1, 8}, {30, 2, 0, 12}, {11, 1, 0, 2}, {10, 0, 0, 10}, {9, 0, 0, 9}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        const Thrown t = ThrowFor(c.amount, true);
        EXPECT_EQ(t.medium, c.medium) << c.amount;
        EXPECT_EQ(t.big, c.big) << c.amount;
        EXPECT_EQ(t.chances, c.chances) << c.amount;
        EXPECT_EQ(t.ankhs, c.chances) << c.amount << ": every hit draw gives one";
        // Whole piles may fall short of the amount but must not exceed it.
        EXPECT_LE(t.medium * CactusGod::MediumPile + t.big * CactusGod::BigPile, c.amount);
    }
    const std::vector<Throw> hundred = {Throw::MediumGold, Throw::BigGold, Throw::Ankh, Throw::MediumGold, Throw::BigGold};
    const Thrown t = ThrowFor(100, true);
    // Only the first five throws are compared; the list goes on after them.
    EXPECT_TRUE(std::equal(hundred.begin(), hundred.end(), t.order.begin()));
    EXPECT_EQ(ThrowFor(100, false).ankhs, 0) << "no ankh below the second level";
}

TEST(CactusGodWindow, NumbersReadAsThePlayerExpects) {
    EXPECT_EQ(CactusGodUi::FormatNumber(50), "50");
    EXPECT_EQ(CactusGodUi::FormatNumber(0.5f), "0.5");
    EXPECT_EQ(CactusGodUi::FormatNumber(0), "0");
    // Large amounts take no separators or exponent. The number is below 2^24, so a float holds it
    // exactly.
    EXPECT_EQ(CactusGodUi::FormatNumber(1234567.f), "1234567");
}

class CactusGodWorld : public trade_test::TradeWorld {
protected:
    bool Shown(const std::string& text) {
        // The wait lets the message appear, so each call also moves the game on by 0.3 real
        // seconds.
        game->RealSeconds(0.3);
        const auto texts = VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Ten flowers at a worth of 10, at a god of the second level.
TEST_F(CactusGodWorld, TheTenFlowerOfferingThrowsMediumBigMediumAndEightAnkhChances) {
    Own("cactusGod", 2);
    Play();
    StandAt(11.5f, -16.5f);
    // This is a copy, so the price set below does not reach the game's shared resource data.
    ResourceData flower = *ResourceLookup::GetResourceData("Cactus Flower");
    flower.shopCost = 10;
    // Adding only the difference gives ten flowers whatever the player already holds.
    ResourceInventory::Add(ResourceStruct(flower.resourceName), 10 - ResourceInventory::CountResources(ResourceStruct(flower.resourceName)));

    auto* god = Scene().FindComponent<CactusGod>();
    ASSERT_NE(god, nullptr);
    god->Clicked();
    Frames(1);
    auto* window = Scene().FindComponent<CactusGodUi>();
    ASSERT_NE(window, nullptr);
    // The window now points at a local variable. It was opened with the old price, so the gold is
    // worked out again: the slider starts at half of ten, and 5 flowers at 10 make 50.
    window->cactusFlower = &flower;
    window->CalculateGold(window->slider->Value());
    EXPECT_FLOAT_EQ(window->slider->Value(), 5);
    EXPECT_EQ(window->goldAmount->Text(), "Convert <sprite name=\"gold\">50");
    EXPECT_EQ(window->countSelected->Text(), "5");
    EXPECT_TRUE(window->convertButton->interactable);

    // Passes at i = 0, 34, 44, then 45 to 49: hits on the first, third and last.
    god->ankhRandom.Script({0.1f, 0.5f, 0.29f, 0.3f, 0.99f, 0.6f, 0.7f, 0.0f, 0.42f});
    // Such piles may already lie in the world, so the checks below count only what is added.
    const std::size_t medium = Lying("Medium Gold").size(), big = Lying("Large Gold").size(), ankhs = Lying("Ankh").size();
    window->Convert();
    EXPECT_EQ(ResourceInventory::CountResources(ResourceStruct(flower.resourceName)), 5);
    EXPECT_TRUE(god->inCutscene_);
    Seconds(1.5);
    EXPECT_FALSE(god->inCutscene_);
    EXPECT_EQ(Lying("Medium Gold").size(), medium + 2);
    EXPECT_EQ(Lying("Large Gold").size(), big + 1);
    EXPECT_EQ(Lying("Ankh").size(), ankhs + 3);
    EXPECT_EQ(god->ankhRandom.ScriptLeft(), 1u) << "eight chances, no more";

    // The coins land in front of the god, within the player's reach, not on its roof.
    Seconds(3);
    for (auto* pile : Lying("Large Gold")) {
        const glm::vec3 at = pile->GetTransform().Position();
        EXPECT_LT(at.y, 0.8f);
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(7, -17)), 9.f);
    }
}

TEST_F(CactusGodWorld, OneFlowerStartsAtNothingAndASecondOfferingDuringTheThrowGivesNothing) {
    Own("cactusGod", 1);
    Play();
    StandAt(11.5f, -16.5f);
    ResourceInventory::Add(ResourceStruct(std::string("Cactus Flower")), 1);
    auto* god = Scene().FindComponent<CactusGod>();
    god->Clicked();
    Frames(1);
    auto* window = Scene().FindComponent<CactusGodUi>();
    ASSERT_NE(window, nullptr);
    // Half of one flower rounds down to 0, and an offering of nothing cannot be converted.
    EXPECT_FALSE(window->convertButton->interactable) << "half a flower is none";
    window->slider->SetValue(1);
    EXPECT_TRUE(window->convertButton->interactable);
    window->Close();
    // The open window holds game time, so its closing is waited out in real time before the throw
    // starts.
    game->RealSeconds(1);

    god->RewardCutscene(60);
    // No frame has run since the throw began, so its medium piles are still to come. A second
    // throw would make six of them instead of three.
    const std::size_t medium = Lying("Medium Gold").size();
    god->RewardCutscene(60);  // ignored: the god is still busy
    god->Clicked();
    Frames(1);
    EXPECT_FALSE(ScreenUp("CactusGodUi")) << "no offering window while the god throws";
    EXPECT_TRUE(Shown(CactusGod::ThrowingText)) << "and it says why";
    Seconds(2);
    EXPECT_EQ(Lying("Medium Gold").size(), medium + 3) << "one throw of 60: medium, big, medium, medium";
    EXPECT_EQ(Lying("Ankh").size(), 0u) << "no ankhs at the first level";
}

TEST_F(CactusGodWorld, AnUnbuiltGodTakesNoOffering) {
    Play();
    StandAt(11.5f, -16.5f);
    Scene().FindComponent<CactusGod>()->Clicked();
    Frames(1);
    EXPECT_FALSE(ScreenUp("CactusGodUi"));
    EXPECT_TRUE(Shown(CactusGod::NotBuiltText)) << "a refused tap says why";
}

}  // namespace
