/*
 * Drives the quest button, the quest list and the progress board as a player would, by clicking
 * labels and reading the texts on screen. State is prepared through kills, resources and building
 * levels, then the tests let time pass so slides, pulses and lists can settle before they look.
 * Texts are matched whole, so a label has to agree to the last space.
 */
#include <algorithm>

#include "engine/core/scene.h"
#include "game/buildings/building_manager.h"
#include "game/core/companion_roster.h"
#include "game/quests/quest_button_ui.h"
#include "game/quests/quest_screen_ui.h"
#include "game/score_board/score_board.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_state.h"
#include "tests/game/quests/quests_fixture.h"

namespace {

using namespace quorrin;
using testing_support::CampaignTest;

class QuestScreensTest : public CampaignTest {
protected:
    // The largest the quest button grew over these seconds of frames.
    float LargestButtonScale(double seconds) {
        // Sampling after every frame, at 60 frames to the second, catches a pulse that has ended
        // again by the time the loop does; 10.5 seconds make 630 samples.
        float largest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            largest = std::max(largest, QuestButtonUi::Instance().uiGroup->rect.scale.x);
        }
        return largest;
    }
    static bool Shows(const std::string& text) {
        const auto texts = VisibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static long Listed(const std::string& text) {
        const auto texts = VisibleTexts();
        // Counts repeats, which tells how many listed quests carry the same marker.
        return std::count(texts.begin(), texts.end(), text);
    }
};

TEST_F(QuestScreensTest, TheQuestButtonPulsesOnlyWhileSomethingCanBeCollected) {
    Play();
    EXPECT_FALSE(QuestButtonUi::IsHidden());
    // This watch is longer than the 10.5 seconds in which a pulse must show below, so a quiet
    // button is not just a short look.
    EXPECT_EQ(LargestButtonScale(11), 1.f) << "nothing to collect";

    ResourceInventory::Add(Item("Cactus Flower"), 5);
    EXPECT_GT(LargestButtonScale(10.5), 1.05f);

    // A window holds game time, and the check waits with it.
    Click("Quests");
    // The flower quest can still be collected here, so only the open window keeps the button
    // still.
    EXPECT_EQ(LargestButtonScale(21), 1.f);
}

TEST_F(QuestScreensTest, TheQuestButtonHidesBehindTheTitleAndSlidesOnce) {
    Launch();
    EXPECT_TRUE(QuestButtonUi::IsHidden()) << "the title is up";
    auto& group = *QuestButtonUi::Instance().uiGroup;
    // The hidden position is the reference: showing moves the button left by MoveDistance, and
    // hiding has to bring it back exactly here.
    const float out = group.rect.anchoredPosition.x;
    QuestButtonUi::Show();
    QuestButtonUi::Hide(false);  // ignored: the slide in is under way
    Seconds(1);
    EXPECT_FALSE(QuestButtonUi::IsHidden());
    EXPECT_FLOAT_EQ(group.rect.anchoredPosition.x, out - QuestButtonUi::MoveDistance);
    // No time passes between these calls and the check, so Hide(true) must take effect at once,
    // and the second call must not move the button another MoveDistance.
    QuestButtonUi::Hide(true);
    QuestButtonUi::Hide(true);
    EXPECT_FLOAT_EQ(group.rect.anchoredPosition.x, out);
}

TEST_F(QuestScreensTest, TheNewMarkerShowsOnTheFirstListingOnly) {
    Play();
    Click("Quests");
    Seconds(0.5);
    EXPECT_EQ(Listed("New"), 3);
    Click("Close");
    Seconds(1);
    Click("Quests");
    Seconds(0.5);
    // The first listing marked the three quests as seen, so none is new when the list opens again.
    EXPECT_EQ(Listed("New"), 0);
}

TEST_F(QuestScreensTest, ExpandingShowsProgressOrTheCollectButton) {
    Play();
    const auto c = Campaign();
    ResourceInventory::Add(Item("Cactus Flower"), 2);
    Click("Quests");
    Seconds(0.5);
    EXPECT_TRUE(Shows(Quest(c[1]).description));
    EXPECT_FALSE(Shows("Found 2 out of 3 Cactus Flowers")) << "shown once expanded";
    Click(Quest(c[1]).name);
    EXPECT_TRUE(Shows("Found 2 out of 3 Cactus Flowers"));
    Click(Quest(c[0]).name);
    EXPECT_FALSE(Shows("Found 2 out of 3 Cactus Flowers")) << "one quest is expanded at a time";
    EXPECT_TRUE(Shows("Slayed 0 out of 3 Mummies"));
    // The mummy quest is the expanded one and has no kills, so there must be no collect button to
    // click; QueueClick reports that by returning false.
    EXPECT_FALSE(game->scene.GetSystem<engine::UiSystem>()->QueueClick("Collect 30 ", game->scene.GetInput()));
}

TEST_F(QuestScreensTest, CollectingFromTheScreenPaysAndListsTheNextQuest) {
    Play();
    const auto c = Campaign();
    Kill("mummy", 3);
    Click("Quests");
    Seconds(0.5);
    const std::uint32_t gold = EconomySystem::GetGold();
    Click(Quest(c[0]).name);
    // The label ends in a space, which the click has to include.
    Click("Collect " + std::to_string(Quest(c[0]).reward) + " ");
    EXPECT_EQ(EconomySystem::GetGold(), gold + Quest(c[0]).reward);
    EXPECT_FALSE(Shows(Quest(c[0]).name));
    EXPECT_TRUE(Shows(Quest(c[3]).name));
    // The two quests that stay were seen when the list opened; the fourth of the campaign fills
    // the free place, which keeps the list at three.
    EXPECT_EQ(Listed("New"), 1) << "only the quest that just came in is new";
    EXPECT_EQ(game->scene.FindComponents<QuestUi>().size(), 3u);
}

TEST_F(QuestScreensTest, TheProgressBoardCountsCompanionsAndBuildings) {
    Play();
    Own("cactusFarm", 1);
    Own("shaman", 2);
    // A kind the village does not know is no building of it.
    BuildingManager::RecordLevel(BuildingSaveData("castle", 1));
    game->scene.FindComponent<ScoreBoard>()->Clicked();
    Frames(2);
    EXPECT_TRUE(Shows("Tobbin Count: " + std::to_string(CompanionRoster::Count())));
    // The shaman's level 2 still counts as one building, and the castle raises neither number.
    EXPECT_TRUE(Shows("Buildings: 2/5"));
}

}  // namespace
