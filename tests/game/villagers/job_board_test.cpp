/*
 * Plays the job board through its buttons: selecting a job, delivering it, paying for a redraw,
 * and opening or closing the board. The fixture swaps the generated jobs for known ones before the
 * board opens, so that counts and rewards can be worked out by hand. Results are read from three
 * places that have to agree: the generator's list, the inventory and gold, and the items the open
 * board shows. Some tests also read the saved record, the badge and the keeper's sign, or time the
 * opening of a second board.
 */
#include "engine/ui/label.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_element.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::QuestsTest;

class JobBoardTest : public QuestsTest {
protected:
    using Asks = std::vector<std::pair<std::string, int>>;
    // A board of known jobs, the tutorial already seen.
    void PlayWithJobs(const std::vector<std::pair<Asks, std::uint32_t>>& jobs) {
        // The game must be running before the generator can be reached, and the jobs must be in
        // place before a board is opened, since its items are checked against this list.
        Play();
        SeeJobTutorial();
        auto& missions = MissionGenerator::Instance().missions;
        missions.clear();
        for (const auto& [asks, reward] : jobs) missions.push_back(Job(asks, reward));
    }
    static MissionData Job(const Asks& asks, std::uint32_t reward) {
        std::vector<ResourceAmount> resources;
        for (const auto& [name, amount] : asks) resources.push_back({Type(name), amount});
        return MissionData(std::move(resources), reward);
    }
    // Texts come in the order the scene returns the lines, which the tests expect to match the
    // order in which the job asks for its resources.
    std::vector<std::string> LineTexts() {
        std::vector<std::string> texts;
        for (auto* line : Scene().FindComponents<MissionResourceUi>()) texts.push_back(line->amountText->Text());
        return texts;
    }
};

TEST_F(JobBoardTest, OpeningSelectsTheFirstJobAndShowsWhatItAsks) {
    PlayWithJobs({{{{"Stone", 3}, {"Clay", 1}}, 9}, {{{"Dates", 1}, {"Bone", 2}}, 12},
                  {{{"Ankh", 1}, {"Copper", 1}}, 50}});
    // One stone short and three clay over: the lines read 2 / 3 and 4 / 1, and a single short line
    // is enough to block the delivery.
    Give("Stone", 2);
    Give("Clay", 4);
    OpenBoard();
    EXPECT_EQ(TimeScale(), 0) << "the board stops time";
    EXPECT_TRUE(CanvasMenuUi::IsOpen(*Board().canvas));
    ASSERT_EQ(Board().MissionItems().size(), 3u);
    EXPECT_EQ(Board().highlightedMission.Get(), Board().MissionItems()[0]);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"2 / 3", "4 / 1"}));
    auto lines = Scene().FindComponents<MissionResourceUi>();
    EXPECT_EQ(lines[0]->checkmark->color.a, 0.f) << "2 held of 3 asked: no check mark";
    EXPECT_EQ(lines[1]->checkmark->color.a, 1.f);
    EXPECT_EQ(Board().deliverText->Text(), "Not enough items");
    EXPECT_FALSE(Board().deliverButton->interactable);

    Give("Stone", 1);  // while the board is open: a fresh selection re-reads the counts
    // Selecting another job and coming back forces the fresh selection. The first job is already
    // highlighted, so this avoids relying on what a second click on it would do.
    Click("Job 2");
    Click("Job 1");
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"3 / 3", "4 / 1"}));
    EXPECT_EQ(Board().deliverText->Text(), "Deliver");
    EXPECT_TRUE(Board().deliverButton->interactable);

    Click("Close");
    Seconds(0.6);
    EXPECT_FALSE(Live("JobBoardUi"));
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(JobBoardTest, DeliveringTakesExactlyWhatIsAskedPaysSavesAndReplacesOnlyThatJob) {
    PlayWithJobs({{{{"Stone", 2}, {"Dates", 3}}, 17}, {{{"Bone", 1}, {"Clay", 1}}, 8}, {{{"Ankh", 1}, {"Moonstone", 1}}, 70}});
    // Copies, taken before the delivery changes the list, so that the two surviving jobs can be
    // recognised at their new places.
    const MissionData second = MissionGenerator::Missions()[1];
    const MissionData third = MissionGenerator::Missions()[2];
    Give("Stone", 5);
    Give("Dates", 3);
    Give("Bone", 1);
    const std::uint32_t gold = EconomySystem::GetGold();
    OpenBoard();
    int completions = 0;
    auto listener = MissionGenerator::Instance().onComplete.Connect([&] { ++completions; });

    Click("Deliver");
    // 5 stones held less 2 asked leaves 3, and 3 dates less 3 leaves 0. The bone belongs to the
    // second job and must stay.
    EXPECT_EQ(Held("Stone"), 3);
    EXPECT_EQ(Held("Dates"), 0);
    EXPECT_EQ(Held("Bone"), 1) << "only what the delivered job asked is taken";
    EXPECT_EQ(EconomySystem::GetGold(), gold + 17);
    EXPECT_EQ(completions, 1);

    const auto& missions = MissionGenerator::Missions();
    ASSERT_EQ(missions.size(), 3u);
    // The delivered job is taken out and its replacement goes to the end: jobs 1, 2, 3 become 2,
    // 3, new. The board's items must follow the same order.
    EXPECT_EQ(missions[0], second);
    EXPECT_EQ(missions[1], third);
    auto items = Board().MissionItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->data, missions[2]);
    EXPECT_EQ(Board().highlightedMission.Get(), items[2]) << "the new job is selected";

    Seconds(0.6);
    EXPECT_TRUE(Visible("Mission Complete"));
    EXPECT_TRUE(Visible("Earned 17 gold!"));
    const GlobalSaveData saved = SavedRecord();
    EXPECT_EQ(saved.gold, gold + 17);
    ASSERT_TRUE(saved.inventory.has_value());
    // Saved inventory entries can be empty, so each is tested before it is read.
    for (const auto& line : saved.inventory->elements) {
        if (line && line->data.resourceName == "Stone") {
            EXPECT_EQ(line->amount, 3);
        }
    }

    Click("Nice");
    Seconds(0.7);
    EXPECT_TRUE(Live("JobBoardUi")) << "the board stays open behind the popup";
    EXPECT_EQ(TimeScale(), 0);
}

TEST_F(JobBoardTest, HoldingAPressOnAResourceLineTellsWhatItIs) {
    PlayWithJobs({{{{"Scarab Shell", 1}, {"Clay", 1}}, 9}, {{{"Dates", 1}, {"Bone", 2}}, 12},
                  {{{"Ankh", 1}, {"Copper", 1}}, 50}});
    OpenBoard();
    auto* line = Scene().FindComponents<MissionResourceUi>().front();
    const glm::vec2 at = Ui().ScreenCenter(*line->button_);
    // Press and release are sent separately, with frames between them, because the hint is tied to
    // the pointer being held down. A plain click would be over before it could be checked.
    Scene().GetInput().PointerPress(at);
    Frames(2);
    EXPECT_TRUE(Live("TooltipUi"));
    EXPECT_TRUE(Visible(Type("Scarab Shell")->resourceHint));
    Scene().GetInput().PointerRelease(at);
    Seconds(0.4);
    EXPECT_FALSE(Live("TooltipUi")) << "the hint lasts as long as the press";
}

TEST_F(JobBoardTest, DeliveringWithoutTheResourcesDoesNothing) {
    PlayWithJobs({{{{"Stone", 2}, {"Dates", 3}}, 17}, {{{"Bone", 1}, {"Clay", 1}}, 8}, {{{"Ankh", 1}, {"Clay", 1}}, 40}});
    const MissionData first = MissionGenerator::Missions()[0];
    Give("Stone", 2);
    OpenBoard();
    const std::uint32_t gold = EconomySystem::GetGold();
    // Calls the delivery directly, as the button is not interactable while items are missing. The
    // method has to refuse by itself: the stones suffice, but no dates are held, and a refusal
    // must not take the stones either.
    Board().DeliverHighlighted();
    Frames(2);
    EXPECT_EQ(Held("Stone"), 2);
    EXPECT_EQ(EconomySystem::GetGold(), gold);
    EXPECT_EQ(MissionGenerator::Missions()[0], first);
}

TEST_F(JobBoardTest, ARedrawCostsTenGoldAndIsRefusedWithoutThem) {
    PlayWithJobs({{{{"Stone", 2}, {"Dates", 3}}, 17}, {{{"Bone", 1}, {"Clay", 1}}, 8},
                  {{{"Ankh", 1}, {"Clay", 1}}, 40}});
    // 9 and 10 gold stand on either side of the price. The first attempt must change nothing, and
    // the second must be allowed to spend the very last coin.
    EconomySystem::SetGold(9);
    OpenBoard();
    // Held by value, because the redraw below changes the generator's own list and the old set is
    // needed for comparison.
    const auto before = MissionGenerator::Missions();
    Click("Redraw");
    EXPECT_EQ(EconomySystem::GetGold(), 9u);
    EXPECT_EQ(MissionGenerator::Missions(), before) << "refused silently";
    EXPECT_FALSE(Live("PopupInfoUi"));

    EconomySystem::SetGold(10);
    Click("Redraw");
    EXPECT_EQ(EconomySystem::GetGold(), 0u);
    ASSERT_EQ(MissionGenerator::Missions().size(), 3u);
    EXPECT_NE(MissionGenerator::Missions(), before);
    Frames(1);
    auto items = Board().MissionItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->data, MissionGenerator::Missions()[0]);
    // A redraw puts the selection on the first job, whereas a delivery moves it to the replacement
    // at the end.
    EXPECT_EQ(Board().highlightedMission.Get(), items[0]);
    EXPECT_EQ(SavedRecord().gold, 0u);
}

// The Jobs badge and Ramla's sign both tell exactly whether a job can be delivered.
TEST_F(JobBoardTest, TheJobsBadgeAndTheKeepersSignShowExactlyWhileAJobCanBeDelivered) {
    PlayWithJobs({{{{"Stone", 2}, {"Dates", 1}}, 17}, {{{"Bone", 1}, {"Clay", 1}}, 8},
                  {{{"Ankh", 1}, {"Clay", 1}}, 40}});
    auto* keeper = game->scene.FindComponent<MissionInstructor>();
    ASSERT_NE(keeper, nullptr);
    // Badge and sign are read as a pair, so a moment at which only one of them has changed fails
    // the test.
    auto signs = [&] { return std::make_pair(JobNotificationUi::IsShown(), keeper->NotificationShown()); };
    Seconds(1);
    EXPECT_EQ(signs(), std::make_pair(false, false)) << "a new game has nothing to deliver";
    EXPECT_LT(JobNotificationUi::Instance().img->rect.scale.x, 0.05f) << "and the badge is not drawn";
    Give("Stone", 2);
    Frames(1);
    EXPECT_EQ(signs(), std::make_pair(false, false));
    Give("Dates", 1);
    Frames(1);
    EXPECT_EQ(signs(), std::make_pair(true, true)) << "the pickup that makes a job deliverable";
    OpenBoard();
    Click("Close");
    Seconds(0.6);
    EXPECT_EQ(signs(), std::make_pair(true, true)) << "closing the board delivers nothing";
    // Goes from 2 stones to 1, below what the job asks. The signs must follow losses as well as
    // pickups, not just switch on once.
    ResourceInventory::Remove(Key("Stone"), 1);
    Frames(1);
    EXPECT_EQ(signs(), std::make_pair(false, false)) << "spending the stone makes the job undeliverable";
    // Restores the second stone so the job can be delivered. The delivery then spends both stones
    // and the one date, leaving nothing to meet another job with.
    Give("Stone", 1);
    OpenBoard();
    Click("Deliver");
    Frames(1);
    EXPECT_EQ(signs(), std::make_pair(false, false)) << "the last deliverable job was delivered";
}

TEST_F(JobBoardTest, TheJobsButtonOpensTheBoardAndAMenuKeepsItShut) {
    Play();
    SeeJobTutorial();
    Click("jobs");
    Seconds(0.5);
    EXPECT_TRUE(Live("JobBoardUi"));
    Click("Close");
    Seconds(0.6);
    UiFactory::SettingsMenu();
    Seconds(0.3);
    // The same request that opens the board elsewhere must be turned down while the settings menu
    // is up.
    UiFactory::JobBoard();
    Seconds(0.3);
    EXPECT_FALSE(Live("JobBoardUi"));
}

// Opens a board from its late update in the frame in which the old board removed itself.
class LateOpener : public engine::Component {
public:
    engine::Handle<engine::Object> oldBoard;
    bool opened = false;
    void LateUpdate() override {
        // A handle that is still set on an element already closed marks the single frame between
        // closing and destruction. Earlier the element is not closed, later the handle is empty,
        // and the flag stops a second opening.
        if (opened || !oldBoard || !oldBoard->GetComponent<UiElement>()->IsClosed()) return;
        opened = true;
        UiFactory::JobBoard();
    }
};

TEST_F(JobBoardTest, ABoardOpenedInTheFrameTheOldOneGoesIsTheScenesBoard) {
    Play();
    SeeJobTutorial();
    OpenBoard();
    auto& opener = Scene().CreateObject("Opener").AddComponent<LateOpener>();
    // The handle is taken before closing, since Board() is expected to mean the new board
    // afterwards.
    opener.oldBoard = &Board().GetObject();
    Board().Close();
    Seconds(1);
    ASSERT_TRUE(opener.opened);
    EXPECT_TRUE(Live("JobBoardUi"));
    // The old board's removal must not unregister the new one: it has to be found, filled with its
    // three jobs and still holding time stopped.
    EXPECT_EQ(Board().MissionItems().size(), 3u);
    EXPECT_EQ(TimeScale(), 0);
}

}  // namespace
