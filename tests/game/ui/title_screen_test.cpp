#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/core/title_scenery.h"
#include "game/core/title_screen_ui.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/hud_pieces.h"
#include "game/ui/world_labels.h"
#include "interface_fixture.h"

using quorrin::HudPieces;

class TitleScreenTest : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        HudPieces::Register(HudPieces::Piece::GoldDisplay, {[this](bool instant) { calls.push_back(instant ? "gold hide now" : "gold hide"); },
                                                            [this] { calls.push_back("gold show"); }});
        auto& eye = h.scene.CreateObject("MainCamera");
        eye.AddComponent<engine::Camera>();
        brain = &eye.AddComponent<engine::CameraBrain>();
        titleCamera = &h.scene.CreateObject("TitleCamera");
        titleCamera->AddComponent<quorrin::TitleCamera>();
        scenery = &h.scene.CreateObject("TitleScenery");
        scenery->AddComponent<quorrin::TitleScreenEnvironment>();
        starts = std::make_unique<engine::Connection>(
            quorrin::GameManager::Instance().onStart.Connect([this] { ++begun; }));
        quorrin::TitleScreenUi::SetEnemyPopulationStart([this] { calls.push_back("enemies"); });
    }
    void TearDown() override {
        HudPieces::Unregister(HudPieces::Piece::GoldDisplay);
        quorrin::TitleScreenUi::SetEnemyPopulationStart({});
        starts.reset();
        InterfaceTest::TearDown();
    }
    // A fresh title screen, now that the hooks are in place.
    void Relaunch() {
        quorrin::UiElement::DestroyScreen(*h.scene.FindObject("TitleScreenUi"));
        h.Frame();
        h.scene.Instantiate("TitleScreenUi", h.scene.FindObject("UiFactory"));
        h.Frame();
    }

    std::vector<std::string> calls;
    engine::CameraBrain* brain = nullptr;
    engine::Object* titleCamera = nullptr;
    engine::Object* scenery = nullptr;
    std::unique_ptr<engine::Connection> starts;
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
    EXPECT_EQ(calls, std::vector<std::string>{"gold hide now"});
}

TEST_F(TitleScreenTest, PlayBringsTheGameInStepByStep) {
    Relaunch();
    calls.clear();
    Click("Play");
    h.Frame();
    Click("Play");  // pressed again while starting: ignored
    EXPECT_TRUE(Live("BlackScreen"));
    EXPECT_FALSE(quorrin::GameManager::IsInit());

    h.GameSeconds(0.68);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0);
    EXPECT_FALSE(titleCamera->ActiveSelf());
    EXPECT_FALSE(quorrin::BottomMenuUi::IsHidden());
    EXPECT_TRUE(quorrin::WorldUi::Holder()->ActiveSelf());
    EXPECT_EQ(calls, std::vector<std::string>{"gold show"});
    EXPECT_TRUE(scenery->ActiveSelf());
    EXPECT_FALSE(quorrin::GameManager::IsInit());

    h.GameSeconds(0.72);
    EXPECT_TRUE(quorrin::GameManager::IsInit());
    EXPECT_EQ(begun, 1);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 2);
    EXPECT_FALSE(scenery->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"gold show", "enemies"}));
    EXPECT_FALSE(Visible("Play")) << "faded away";

    h.GameSeconds(1.3);
    EXPECT_FALSE(Live("TitleScreenUi"));
    EXPECT_EQ(begun, 1);
}
