/*
 * Plays the job tutorial and the one-time help boxes inside the running game and checks them by
 * what a player would see. A test starts with Play(), raises a tutorial through the board, a
 * direct call or a walk into a trigger, then reads back the highlighted button, the goods held,
 * the popup chain and the seen list. That seen list is the state everything turns on: an id in it
 * keeps its tutorial from showing again, also after a relaunch.
 */
#include "game/villagers/job_tutorial.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::QuestsTest;

class TutorialTest : public QuestsTest {
protected:
    engine::Button* Highlighted() {
        // Gives null both when no overlay is up and when its `active` handle holds nothing, so a
        // comparison with a real button fails in either case.
        auto* overlay = TutorialUi::Find();
        return overlay ? overlay->active.Get() : nullptr;
    }
};

TEST_F(TutorialTest, TheJobTutorialGuidesTheFirstOpeningOnlyAndIsSaved) {
    Play();
    OpenBoard();
    // The counts are exact, so they also need the player to hold none of these before the board
    // opens.
    for (const char* starter : {"Stone", "Dates", "Clay"}) EXPECT_EQ(Held(starter), 5) << starter;
    ASSERT_TRUE(Live("TutorialUi"));
    EXPECT_TRUE(Visible("These are jobs from the villagers. Tap a job to see what it asks for."));
    EXPECT_TRUE(Visible("1 / 3"));
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted(), Board().MissionItems()[0]->button.Get());

    // Only the highlighted button can be pressed while it can be pressed.
    Click("Close");
    EXPECT_TRUE(Live("JobBoardUi")) << "the darkened Close button does not take the press";
    Click("Job 1");
    EXPECT_EQ(Highlighted(), Board().deliverButton.Get());
    const std::uint32_t gold = EconomySystem::GetGold();
    Click("Deliver");
    EXPECT_GT(EconomySystem::GetGold(), gold) << "the starter gift pays for the first job";
    EXPECT_EQ(Highlighted(), Board().closeButton.Get());
    // Delivering is not enough to finish the tutorial. The id is added only once the last
    // highlighted button, Close, has been pressed.
    EXPECT_FALSE(Seen(JobTutorial::SeenKey));
    Seconds(0.6);
    Click("Nice");
    Seconds(0.6);
    Click("Close");
    EXPECT_FALSE(Live("TutorialUi"));
    EXPECT_TRUE(Seen(JobTutorial::SeenKey));
    // Read back from the file, since the list in memory would look right even if nothing had been
    // written.
    const GlobalSaveData saved = SavedRecord();
    std::vector<std::string> savedIds;
    for (const auto& id : saved.seenTutorials->elements) savedIds.push_back(id.value_or(""));
    EXPECT_TRUE(Has(savedIds, "jobs")) << "and saved";

    Seconds(0.6);
    // The delivery may have used some of the five, so the second opening is compared with what is
    // left now.
    const int stone = Held("Stone");
    OpenBoard();
    EXPECT_FALSE(Live("TutorialUi"));
    EXPECT_EQ(Held("Stone"), stone) << "no second gift";
}

TEST_F(TutorialTest, LeavingTheBoardEarlyStartsTheTutorialAgainNextTime) {
    Play();
    OpenBoard();
    Click("Job 1");
    ASSERT_EQ(Highlighted(), Board().deliverButton.Get());
    // Closed by a direct call, because the highlighted Deliver button can be pressed and the
    // darkened Close would not take a click.
    Board().Close();
    Seconds(0.6);
    EXPECT_FALSE(Seen(JobTutorial::SeenKey));

    OpenBoard();
    // Five from the first opening and five from this one, with nothing delivered between them.
    EXPECT_EQ(Held("Stone"), 10) << "the starter gift comes again";
    ASSERT_TRUE(Live("TutorialUi"));
    EXPECT_EQ(Highlighted(), Board().MissionItems()[0]->button.Get()) << "from the first step";
}

TEST_F(TutorialTest, AStepWhoseButtonCannotBePressedNeverTrapsThePlayer) {
    Play();
    // A first job the starter gift does not cover: Deliver stays disabled on its step.
    MissionGenerator::Instance().missions = {MissionData({{Type("Ankh"), 1}, {Type("Moonstone"), 1}}, 90),
                                             MissionGenerator::Missions()[1], MissionGenerator::Missions()[2]};
    OpenBoard();
    Click("Job 1");
    ASSERT_EQ(Highlighted(), Board().deliverButton.Get());
    // This is what opens the way out: with the highlighted button disabled, the click on Close
    // below gets through, unlike in the first test.
    EXPECT_FALSE(Board().deliverButton->interactable);
    Click("Close");
    Seconds(0.6);
    EXPECT_FALSE(Live("JobBoardUi"));
}

TEST_F(TutorialTest, AHelpBoxShowsOncePerSaveAlsoAcrossARestart) {
    Play();
    TutorialSystem::ShowCarefulMummies();
    TutorialSystem::ShowCarefulMummies();
    EXPECT_EQ(PopupChain::GetLength(), 1);
    EXPECT_TRUE(Seen("carefulMummies")) << "seen as soon as it is raised";
    Seconds(0.6);
    EXPECT_TRUE(Visible("Careful Out There!"));
    EXPECT_EQ(TimeScale(), 0);
    Click("Got it");
    Frames(2);

    // A second launch, so the id can only be known from the save.
    Play();
    EXPECT_TRUE(Seen("carefulMummies"));
    TutorialSystem::ShowCarefulMummies();
    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_FALSE(Live("PopupInfoUi"));
}

TEST_F(TutorialTest, WalkingIntoATimeShrineTriggerShowsItsBoxOnce) {
    Play();
    auto& zone = Scene().CreateObject("ShrineZone");
    zone.GetTransform().localPosition = {30, 0, 30};
    // The sphere reaches 2 units around (30, 0, 30), and the player waits 30 units away, well
    // outside it.
    zone.AddComponent<engine::SphereCollider>(2.f).SetTrigger(true);
    zone.AddComponent<TutorialTrigger>();
    Player({0, 0, 30});
    Frames(3);
    EXPECT_EQ(PopupChain::GetLength(), 0);
    // The box is never dismissed between the two visits, so a second one would raise the chain
    // length to 2.
    for (int visit = 0; visit < 2; ++visit) {
        Player({30, 0, 30});
        Frames(3);
        Player({0, 0, 30});
        Frames(3);
    }
    EXPECT_EQ(PopupChain::GetLength(), 1);
    EXPECT_TRUE(Seen("timeShrines"));
}

}  // namespace
