/*
 * Checks which parts of the interface cover, wait for or hide others in a running village. Some
 * tests ask only whether a text is visible, as with the help box that waits for a puzzle or the
 * buttons hidden by a cutscene. Others compare the draw order of two widgets, and use their canvas
 * bounds to tell whether they overlap at all.
 */
#include "game/buildings/building_data.h"
#include "game/companions/camel.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/world_puzzles.h"
#include "game/quests/quest_button_ui.h"
#include "game/ui/notifications.h"
#include "game/villagers/job_tutorial.h"
#include "support/draw_order.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::DrawnOver;
using testing_support::QuestsTest;

// What draws over what in the played village.
class LayeringTest : public QuestsTest {};

TEST_F(LayeringTest, AHelpBoxWaitsForThePuzzleBoardToClose) {
    Play();
    auto* stone = Scene().FindComponent<WorldPuzzle>();
    ASSERT_NE(stone, nullptr);
    stone->ActivatePuzzle();
    Seconds(0.5);
    ASSERT_TRUE(PuzzleUi::Instance().inPuzzleMode);

    TutorialSystem::ShowCarefulMummies();  // a monster spots the player at the board
    Seconds(0.6);
    // Being recorded as seen and being shown are separate steps: the record is made at once, while
    // the window waits for the board to close.
    EXPECT_TRUE(Seen("carefulMummies")) << "seen as soon as it is raised";
    EXPECT_FALSE(Visible("Careful Out There!")) << "it does not cover the board";
    EXPECT_FALSE(Live("PopupInfoUi"));

    PuzzleUi::Close();
    Seconds(0.6);
    EXPECT_TRUE(Visible("Careful Out There!")) << "it shows once the board is closed";
    Click("Got it");
    Seconds(0.6);
    EXPECT_FALSE(Live("PopupInfoUi"));
}

TEST_F(LayeringTest, TheJobTutorialsTipReadsOverMissionComplete) {
    Play();
    OpenBoard();
    // The tutorial has not been marked as seen here, so its overlay is up while the job is
    // delivered and the reward card appears.
    Click("Job 1");
    Click("Deliver");
    Seconds(0.6);
    ASSERT_TRUE(Visible("Mission Complete"));
    auto* overlay = TutorialUi::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(DrawnOver(Ui(), *overlay->infoPanel, *PopupInfoUi::Instance().panel));
    EXPECT_TRUE(Visible(overlay->textInfo->PlainText()));
    EXPECT_TRUE(DrawnOver(Ui(), *overlay->textInfo, *PopupInfoUi::Instance().headingText));
    // Clear of the card's words and its button, which can still be pressed.
    glm::vec2 tipMin, tipMax;
    overlay->infoPanel->CanvasBounds(tipMin, tipMax);
    // The casts give both parts one common type, which the braced list needs.
    for (engine::Widget* part : {static_cast<engine::Widget*>(PopupInfoUi::Instance().bodyText.Get()),
                                 static_cast<engine::Widget*>(PopupInfoUi::Instance().closeButton.Get())}) {
        glm::vec2 min, max;
        part->CanvasBounds(min, max);
        // Two boxes are apart if they are separated on at least one axis, and touching edges count
        // as apart. A tip spanning y 0 to 100 is clear of a button that starts at y 100, whatever
        // their x ranges are.
        EXPECT_TRUE(tipMax.y <= min.y || tipMin.y >= max.y || tipMax.x <= min.x || tipMin.x >= max.x) << part->Name();
    }
    EXPECT_TRUE(Ui().HoldPoint(*PopupInfoUi::Instance().closeButton));
    Click("Nice");
    Seconds(0.6);
    EXPECT_FALSE(Live("PopupInfoUi"));
    EXPECT_TRUE(Live("TutorialUi")) << "and the tutorial carries on";
}

TEST_F(LayeringTest, PickupCardsDrawOverTheQuestsButton) {
    Play();
    // Fills the column to its limit, because it takes the lowest cards to reach the button.
    for (int i = 0; i < ItemNotificationHolderUi::MaxCards; ++i) ItemNotificationHolderUi::Card("stone", "Stone");
    Seconds(0.5);
    const engine::Widget& quests = *QuestButtonUi::Instance().button;
    glm::vec2 qMin, qMax;
    quests.CanvasBounds(qMin, qMax);
    int overlapping = 0;
    for (auto* card : Scene().FindComponents<ItemNotificationUi>()) {
        glm::vec2 min, max;
        card->group->CanvasBounds(min, max);
        // Cards clear of the button are passed over, as draw order matters only where the two
        // overlap. The count kept below ensures that at least one card was really compared.
        if (max.x <= qMin.x || min.x >= qMax.x || max.y <= qMin.y || min.y >= qMax.y) continue;
        ++overlapping;
        EXPECT_TRUE(DrawnOver(Ui(), *card->group, quests));
    }
    EXPECT_GT(overlapping, 0) << "five cards reach down past the Quests button";
}

TEST_F(LayeringTest, TheBuildingCutsceneHidesTheDismountButtonWithTheWholeHud) {
    Play();
    // Set directly, without a camel being ridden. It is not set again after the cutscene, so the
    // button's return shows that hiding the HUD left this state untouched.
    DismountUi::SetVisibility(true);  // as a ride starts
    Seconds(0.5);
    ASSERT_TRUE(Visible("Dismount"));
    BuildingData pottery;
    pottery.displayName = "Pottery";
    pottery.description = "Clay turns into pots here.";
    UiFactory::CreateCutscene(pottery);
    Frames(2);
    EXPECT_FALSE(Visible("Dismount"));
    EXPECT_FALSE(Visible("Quests"));
    Seconds(3);
    Click("Continue");
    Seconds(0.5);
    EXPECT_TRUE(Visible("Dismount")) << "back with the HUD, still riding";
    EXPECT_TRUE(Visible("Quests"));
}

}  // namespace
