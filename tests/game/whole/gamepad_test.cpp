/*
 * One long play session driven by a virtual controller, from the title through walking and the
 * settings menu to a pair of popups. The controller layer is polled before each frame, so what the
 * pad does reaches the scene's input in time for the frame that uses it. Each stage starts from
 * the state the one before left, so the order of the steps is part of the test.
 */
#include <glm/geometric.hpp>

#include "engine/input/gamepads.h"
#include "game/core/game_manager.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_state.h"
#include "support/virtual_pad.h"
#include "support/world_fixture.h"

namespace {

// The real world played with SDL's own virtual controller: its events come through the
// controller layer exactly as a plugged-in pad's would.
class GamepadPlayTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string why;
        ASSERT_TRUE(engine::Gamepads::Start(&why)) << why;
    }
    void TearDown() override {
        // The virtual pad goes while the controller layer is still running, and the world goes
        // last because polling writes into its input.
        pad.reset();
        engine::Gamepads::Stop();
        WorldTest::TearDown();
    }
    void PadFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Gamepads::Poll(game->scene.GetInput());
            Frames(1);
        }
    }
    void Press(SDL_GameControllerButton button) {
        pad->Button(button, true);
        // The button is held for two polled frames and then let go for two, so both the press and
        // the release are seen as separate changes.
        PadFrames(2);
        pad->Button(button, false);
        PadFrames(2);
    }
    static bool Has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // Empty until the test plugs the pad in after the launch; resetting it while empty does
    // nothing.
    std::unique_ptr<testing_support::VirtualPad> pad;
};

TEST_F(GamepadPlayTest, PlaysFromTheTitleThroughTheMenusWithAController) {
    Launch();
    pad = std::make_unique<testing_support::VirtualPad>();
    PadFrames(2);
    ASSERT_EQ(engine::Gamepads::Connected(), 1);
    ASSERT_TRUE(Has(quorrin::LiveScreenNames(), "TitleScreenUi"));

    Press(SDL_CONTROLLER_BUTTON_A);  // Play has the focus on the title
    PadFrames(150);
    ASSERT_TRUE(quorrin::GameManager::IsInit());

    // The left stick walks the player.
    engine::Object* player = game->scene.FindObject("Player");
    ASSERT_NE(player, nullptr);
    // A copy of the position, so it stays at the starting point while the player moves.
    glm::vec3 from = player->GetTransform().Position();
    pad->LeftStick(1, 0);
    PadFrames(60);
    EXPECT_GT(game->scene.GetInput().Joystick().x, 0.9f);
    pad->LeftStick(0, 0);
    PadFrames(10);
    // The centred stick must give exactly zero; a small remainder would keep the player drifting.
    EXPECT_EQ(game->scene.GetInput().Joystick(), glm::vec2(0, 0));
    EXPECT_GT(glm::length(player->GetTransform().Position() - from), 1.f) << "a second of the stick walks a good way";

    // Start brings the settings menu; east closes it.
    Press(SDL_CONTROLLER_BUTTON_START);
    PadFrames(30);
    EXPECT_TRUE(Has(quorrin::LiveScreenNames(), "MenuViewerUi"));
    EXPECT_EQ(game->scene.Time().game.timeScale, 0);
    // Game time stands still at this point, so closing the menu must not depend on it.
    Press(SDL_CONTROLLER_BUTTON_B);
    PadFrames(40);
    EXPECT_FALSE(Has(quorrin::LiveScreenNames(), "MenuViewerUi"));
    EXPECT_EQ(game->scene.Time().game.timeScale, 1);

    // A popup's button has the focus: south reads on, as it does through a talk.
    quorrin::PopupInfoUi::ShowIfAvailable({"Well Done", "You found a stone", "Next", "stone", false, false, true});
    // Shown while the first popup is still up, it has to wait its turn: the checks below see the
    // first text, and the second after one press.
    quorrin::PopupInfoUi::ShowIfAvailable({"Well Done", "You found another stone", "Collect", "stone", false, false, true});
    PadFrames(30);
    EXPECT_TRUE(Has(quorrin::VisibleTexts(), "You found a stone"));
    Press(SDL_CONTROLLER_BUTTON_A);
    PadFrames(30);
    EXPECT_TRUE(Has(quorrin::VisibleTexts(), "You found another stone"));
    Press(SDL_CONTROLLER_BUTTON_A);
    PadFrames(40);
    EXPECT_EQ(quorrin::PopupChain::GetLength(), 0);
    EXPECT_TRUE(quorrin::OpenMenuNames().empty());
}

}  // namespace
