/*
 * Checks that the title screen puts the in-game interface away and that Play brings it back in
 * stages. Listeners on the game manager's signals write down each call, and the order of that list
 * is the order in which the parts of the game are told. Play first covers the view and swaps the
 * interface behind it, then starts the game and puts the scenery away, and last the title screen
 * itself goes.
 */
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/title/title_scenery.h"
#include "game/title/title_screen_ui.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/world_labels.h"
#include "interface_fixture.h"

using quorrin::GameManager;

class TitleScreenTest : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        // The base brings up the first title screen before these listeners exist, so they miss its
        // signal; Relaunch makes another for them to hear.
        InterfaceTest::SetUp();
        // A piece of the in-game interface as the gold display will be: it listens for itself.
        listeners.push_back(GameManager::Instance().onTitle.Connect([this] { calls.push_back("gold hide now"); }));
        listeners.push_back(GameManager::Instance().onShowInterface.Connect([this] { calls.push_back("gold show"); }));
        listeners.push_back(GameManager::Instance().onBeginPopulation.Connect([this] { calls.push_back("enemies"); }));
        listeners.push_back(GameManager::Instance().onStart.Connect([this] { ++begun; }));
        auto& eye = h.scene.CreateObject("MainCamera");
        eye.AddComponent<engine::Camera>();
        brain = &eye.AddComponent<engine::CameraBrain>();
        // Both objects are kept here because Play switches them off, and the tests still have to
        // ask them whether they are active.
        titleCamera = &quorrin::TitleCamera::Instance().GetObject();
        scenery = &quorrin::TitleScreenEnvironment::Instance().GetObject();
    }
    void TearDown() override {
        // The listeners hold this test and hang on the game manager, so they are dropped before
        // the base clears the scene.
        listeners.clear();
        InterfaceTest::TearDown();
    }
    // A fresh title screen, now that the hooks are in place.
    void Relaunch() {
        quorrin::UiElement::DestroyScreen(*h.scene.FindObject("TitleScreenUi"));
        // Lets the old screen go before the new one is made, so there are not two at once.
        h.Frame();
        h.scene.Instantiate("TitleScreenUi", h.scene.FindObject("UiFactory"));
        h.Frame();
    }

    std::vector<std::string> calls;
    engine::CameraBrain* brain = nullptr;
    engine::Object* titleCamera = nullptr;
    engine::Object* scenery = nullptr;
    std::vector<engine::Connection> listeners;
    int begun = 0;
};

TEST_F(TitleScreenTest, CoversTheGameWithVersionAndPlayAndHidesTheInGameInterface) {
    Relaunch();
    EXPECT_TRUE(Live("TitleScreenUi"));
    EXPECT_TRUE(Visible("Version 0.1.0"));
    EXPECT_TRUE(Visible("Play"));
    EXPECT_FALSE(Visible("Items")) << "the bottom menu is slid away";
    EXPECT_TRUE(quorrin::BottomMenuUi::IsHidden());
    EXPECT_FALSE(quorrin::WorldUi::Holder()->ActiveSelf());
    // The title hides the gold display through the signal, and does so once.
    EXPECT_EQ(calls, std::vector<std::string>{"gold hide now"});
}

TEST_F(TitleScreenTest, PlayBringsTheGameInStepByStep) {
    Relaunch();
    // Drops the title's own call from Relaunch, so the list holds only what Play causes.
    calls.clear();
    Click("Play");
    h.Frame();
    Click("Play");  // pressed again while starting: ignored
    EXPECT_TRUE(Live("BlackScreen"));
    EXPECT_FALSE(quorrin::GameManager::IsInit());

    h.GameSeconds(0.68);
    // A blend time of zero makes the camera cut to the game's view and not glide there from the
    // title's.
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0);
    EXPECT_FALSE(titleCamera->ActiveSelf());
    EXPECT_FALSE(quorrin::BottomMenuUi::IsHidden());
    EXPECT_TRUE(quorrin::WorldUi::Holder()->ActiveSelf());
    EXPECT_EQ(calls, std::vector<std::string>{"gold show"});
    // The scenery outlasts the title camera: it goes only in the next stage, with the start of the
    // game.
    EXPECT_TRUE(scenery->ActiveSelf());
    EXPECT_FALSE(quorrin::GameManager::IsInit());

    h.GameSeconds(0.72);
    EXPECT_TRUE(quorrin::GameManager::IsInit());
    EXPECT_EQ(begun, 1);
    // The cut was for the change of view alone; later camera changes blend over 2 s again.
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 2);
    EXPECT_FALSE(scenery->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"gold show", "enemies"}));
    EXPECT_FALSE(Visible("Play")) << "faded away";

    h.GameSeconds(1.3);
    EXPECT_FALSE(Live("TitleScreenUi"));
    // The start is told once, though Play was pressed twice.
    EXPECT_EQ(begun, 1);
}
