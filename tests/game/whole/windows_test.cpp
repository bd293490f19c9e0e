/*
 * Opens the windows of a running game one by one and checks that a single press closes each,
 * leaves the window stack empty and lets game time run. Windows pairs a name for the failure
 * messages with a function that opens the window, through UiFactory, an object in the world or a
 * key. Play prepares a started game in which the job tutorial counts as seen; the last test starts
 * the game without that mark, because it is about the tutorial itself.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/companions/camel.h"
#include "game/companions/friend.h"
#include "game/core/game_manager.h"
#include "game/puzzles/world_puzzles.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_state.h"
#include "game/ui/window_stack.h"
#include "game/villagers/job_tutorial.h"
#include "game/villagers/tutorial_system.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;

// Every window and screen of the game, opened one at a time in a running game and closed with
// Escape, then again with the controller's east button: nothing may stay up or hold time.
class WindowsTest : public testing_support::WorldTest {
protected:
    void Play() {
        Launch();
        ASSERT_TRUE(game->scene.GetSystem<engine::UiSystem>()->QueueClick("Play", game->scene.GetInput()));
        Seconds(3);
        // Without this mark the first opening of the job board would bring up its tutorial, and
        // the loop would test that instead of the plain board.
        GameManager::SeenTutorials().Add(std::string(JobTutorial::SeenKey));
    }
    void Press(bool escape) {
        auto& input = game->scene.GetInput();
        if (escape) {
            input.PressKey(engine::Key::Escape);
            // The key must be down during a frame to be noticed, and the frame after the release
            // lets the next press count as a new one.
            Frames(1);
            input.ReleaseKey(engine::Key::Escape);
        } else {
            input.PressPad(engine::PadButton::East);
            Frames(1);
            input.ReleasePad(engine::PadButton::East);
        }
        Frames(1);
    }
    float TimeScale() { return game->scene.Time().game.timeScale; }
    template <class T>
    T& First() {
        // Throwing ends the test with a clear message, where a reference made from a null pointer
        // would crash later. It returns the component the scene finds first, so the caller cannot
        // choose among several.
        T* found = game->scene.FindComponent<T>();
        if (!found) throw std::runtime_error("nothing of the kind in the world");
        return *found;
    }

    struct Window {
        std::string name;
        std::function<void()> open;
    };
    // A new window belongs in this list to be covered by both ways of closing. The entries run in
    // order within one game, so each starts from what the one before left behind.
    std::vector<Window> Windows() {
        return {
            {"settings menu", [] { UiFactory::SettingsMenu(); }},
            {"controls", [] { UiFactory::Controls(); }},
            {"progress board", [] { UiFactory::ProgressBoard(); }},
            {"backpack", [] { UiFactory::Inventory(); }},
            {"quests", [] { UiFactory::Quests(); }},
            {"time shrine", [] { UiFactory::TimeShrine(); }},
            {"job board", [] { UiFactory::JobBoard(); }},
            {"architect", [] { UiFactory::CreateArchitect(); }},
            {"wizard's shop", [] { UiFactory::CreateWizardShop(); }},
            {"cactus god", [] { UiFactory::CreateCactusGod(); }},
            {"merchant's choice", [] { UiFactory::MerchantChoice(); }},
            {"merchant's shop", [] { UiFactory::CreateShop(); }},
            {"village protector", [] { UiFactory::VillageProtectorUi(); }},
            {"item card popup", [] { PopupInfoUi::ShowItemPopup("You found a stone", "stone"); }},
            {"Tobbin's upgrade", [this] { UiFactory::FriendUpgrade(First<Friend>()); }},
            {"camel's name", [this] { UiFactory::CamelNameUi(First<Camel>()); }},
            {"tangram board", [this] { First<WorldPuzzle>().PickupObject(); }},
            {"tangram pieces", [this] {
                 // These pieces are opened by the key itself, so the entry also covers the path
                 // from input to window.
                 auto& input = game->scene.GetInput();
                 input.PressKey(engine::Key::P);
                 Frames(1);
                 input.ReleaseKey(engine::Key::P);
             }},
        };
    }
};

TEST_F(WindowsTest, EveryWindowClosesWithEscapeAndWithTheEastButtonAndLetsTimeRun) {
    Play();
    // One game serves both passes: the whole list with Escape, then the whole list with the east
    // button.
    for (const bool escape : {true, false}) {
        for (const Window& window : Windows()) {
            SCOPED_TRACE(window.name + (escape ? " closed by Escape" : " closed by the east button"));
            window.open();
            Seconds(0.7);
            // Checked before closing, since a window that never opened would pass every check
            // below. At least 1, because an entry may put more than one window on the stack.
            ASSERT_GE(WindowStack::Count(), 1u) << "the window joined the stack";
            Press(escape);
            Seconds(0.8);
            EXPECT_EQ(WindowStack::Count(), 0u);
            // The message is only evaluated when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(OpenMenuNames().empty()) << OpenMenuNames().front();
            EXPECT_FALSE(CanvasMenuUi::IsInUi());
            EXPECT_EQ(TimeScale(), 1) << "time runs again";
            // Whatever the window left behind must not block the next one.
            while (WindowStack::CloseTop()) Seconds(0.8);
        }
    }
}

TEST_F(WindowsTest, EscapeDuringTheJobTutorialEndsItMarkedSeenAndClosesTheBoard) {
    // Started by hand instead of through Play, which would mark the tutorial as seen.
    Launch();
    ASSERT_TRUE(game->scene.GetSystem<engine::UiSystem>()->QueueClick("Play", game->scene.GetInput()));
    Seconds(3);
    ASSERT_FALSE(TutorialSystem::IsSeen(JobTutorial::SeenKey));
    UiFactory::JobBoard();
    Seconds(0.7);
    ASSERT_NE(TutorialUi::Find(), nullptr) << "the first opening guides";
    // One press has to do both: end the guide and close the board under it.
    Press(true);
    Seconds(0.8);
    EXPECT_EQ(TutorialUi::Find(), nullptr);
    EXPECT_TRUE(TutorialSystem::IsSeen(JobTutorial::SeenKey));
    EXPECT_FALSE(UiFactory::IsScreenUp("JobBoardUi"));
    EXPECT_EQ(TimeScale(), 1);
    UiFactory::JobBoard();
    Seconds(0.7);
    EXPECT_EQ(TutorialUi::Find(), nullptr) << "the next opening is a plain board";
}

}  // namespace
