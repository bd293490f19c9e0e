/*
 * Drives a spoken dialogue from outside, through taps, keys, a pad button and the stick, and
 * checks what the player sees and what the rest of the game may do meanwhile. The fixture builds a
 * scene of three lines; Enter loads it into the shared DialogueManager and starts it, and Line
 * reads back the text the manager currently holds. Input is ignored for a short opening span, so a
 * test has to let that span pass before it can expect a press to advance the text. The last test
 * instead measures the drawn letters against their panel.
 */
#include <glm/geometric.hpp>

#include "engine/ui/label.h"
#include "game/villagers/player_reach.h"
#include "game/core/time_manager.h"
#include "game/ui/interface_scale.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::QuestsTest;

class DialogueTest : public QuestsTest {
protected:
    // The base set-up runs first, then the scene is filled in. Segments refer to the speaker by
    // address, so it is a member that lives as long as the scene. The third line carries tags and
    // an ampersand on purpose, to show that text is not interpreted as markup.
    void SetUp() override {
        QuestsTest::SetUp();
        speaker.id = "test";
        speaker.speakerName = "Wanderer";
        speaker.speakerSprite = "star";
        for (const char* line : {"First line.", "Second line.", "<b>Third</b> & <sprite name=\"gold\"> line."})
            scene.dialogueSegments.push_back({&speaker, line, false});
        scene.dialogueId = "test_talk";
    }
    void Enter() {
        auto& manager = DialogueManager::Instance();
        manager.LoadDialogueScene(scene);
        manager.EnterDialogue();
    }
    // A press on the dialogue box, the way a player taps it.
    void Tap() { game->Tap({640, 600}); }
    std::string Line() { return DialogueManager::Instance().currentTranslatedDialogueText; }

    DialogueSpeaker speaker;
    DialogueScene scene;
};

TEST_F(DialogueTest, ADialogueStopsTimeAndMovementAndGivesBothBackAfterItsLastLine) {
    Play();
    int finished = 0;
    auto listener = DialogueManager::Instance().dialogueFinished.Connect([&] { ++finished; });
    Enter();
    Frames(1);
    EXPECT_TRUE(DialogueManager::InDialogue());
    EXPECT_FALSE(PlayerReach::MovementAllowed());
    EXPECT_TRUE(Visible("Wanderer"));
    EXPECT_TRUE(Visible("First line."));
    Tap();  // within the opening tenth of a second: not a skip
    EXPECT_EQ(Line(), "First line.");

    Seconds(0.15);
    EXPECT_EQ(TimeScale(), 0);
    // Game time is sampled only after the scale has reached zero. From then on nothing may be
    // added to it, which is why the later comparison can demand exact equality.
    const double stoppedAt = Scene().Time().game.time;
    Tap();
    EXPECT_EQ(Line(), "Second line.");
    Seconds(1);
    EXPECT_EQ(Scene().Time().game.time, stoppedAt) << "game time stands still while it runs";
    Tap();
    EXPECT_EQ(Line(), "<b>Third</b> & <sprite name=\"gold\"> line.");
    EXPECT_TRUE(Visible("<b>Third</b> & <sprite name=\"gold\"> line.")) << "lines show exactly as written";
    EXPECT_EQ(finished, 0);
    Tap();
    EXPECT_FALSE(DialogueManager::InDialogue());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(PlayerReach::MovementAllowed());
    EXPECT_FALSE(Visible("Wanderer"));
    // With the dialogue gone this tap has nothing to advance, so the count must stay at 1.
    Tap();
    EXPECT_EQ(finished, 1) << "raised once";
}

TEST_F(DialogueTest, ThePlayerStaysPutWhileADialogueRunsAndWalksAfterwards) {
    Play();
    const glm::vec3 start = PlayerController::Position();
    Enter();
    game->Stick({0, 1});
    Frames(4);  // the opening tenth of a second runs on game time
    EXPECT_LT(glm::distance(PlayerController::Position(), start), 0.01f);
    Seconds(0.3);
    FinishDialogue();
    game->Stick({0, 1});
    Seconds(0.5);
    game->Stick({0, 0});
    EXPECT_GT(glm::distance(PlayerController::Position(), start), 0.5f);
}

TEST_F(DialogueTest, SpaceAdvancesLikeATapAndListenersLastOneDialogue) {
    Play();
    int heard = 0;
    // Three presses use up the three lines: the first two move to lines two and three, the third
    // ends the dialogue and calls this listener. It is added just once, and the second run below
    // ends without it being added again.
    DialogueManager::Instance().dialogueFinished.Add([&] { ++heard; });
    Enter();
    Seconds(0.2);
    Space();
    EXPECT_EQ(Line(), "Second line.");
    Space();
    Space();
    EXPECT_EQ(heard, 1);
    Enter();
    FinishDialogue();
    EXPECT_EQ(heard, 1) << "a listener of one dialogue is not called at the end of the next";
}

TEST_F(DialogueTest, EnterAndTheControllersSouthButtonReadOn) {
    Play();
    Enter();
    Seconds(0.2);
    auto& input = game->scene.GetInput();
    // Press and release each get a frame of their own, so the game can see the key go down and
    // come up as separate events.
    input.PressKey(engine::Key::Enter);
    Frames(1);
    input.ReleaseKey(engine::Key::Enter);
    Frames(1);
    EXPECT_EQ(Line(), "Second line.");
    input.PressPad(engine::PadButton::South);
    Frames(1);
    input.ReleasePad(engine::PadButton::South);
    Frames(1);
    EXPECT_EQ(Line(), "<b>Third</b> & <sprite name=\"gold\"> line.");
}

TEST_F(DialogueTest, ADialogueStartedWhileTimeStandsStillCanStillBeAdvanced) {
    Play();
    // Time is stopped on behalf of another object before the dialogue begins. The opening span
    // must still run out, or Space would leave the first line standing, and ending the dialogue
    // must release only the dialogue's own stop.
    TimeManager::Stop(Scene().CreateObject("Holder"));
    Enter();
    Seconds(0.2);
    Space();
    EXPECT_EQ(Line(), "Second line.");
    FinishDialogue();
    EXPECT_EQ(TimeScale(), 0) << "the other holder still holds time";
}

TEST_F(DialogueTest, APopupOverTheBoxTakesItsOwnPresses) {
    Play();
    Enter();
    Seconds(0.2);
    PopupInfoUi::ShowIfAvailable(PopupData("A Notice", "Over the box", "Fine", "star", false, true, false));
    Seconds(0.6);
    Space();
    Tap();
    EXPECT_EQ(Line(), "First line.") << "nothing reaches the box while a window is open over it";
    Click("Fine");
    // The click that dismisses the popup must not also count as a press on the box beneath it.
    // Only the next Space moves the text.
    EXPECT_EQ(Line(), "First line.");
    Space();
    EXPECT_EQ(Line(), "Second line.");
}

TEST_F(DialogueTest, WorldTapsGoToTheBoxWhileItIsOpen) {
    Play();
    Enter();
    Seconds(0.2);
    // One tap is checked for two results: the object in the world does not open its board, and the
    // dialogue advances as if its box had been tapped.
    TapObject("ScoreBoard");
    EXPECT_FALSE(Live("ProgressBoardUi"));
    EXPECT_EQ(Line(), "Second line.");
}

}  // namespace

TEST_F(DialogueTest, TheLineStaysOnItsPanelThroughTheBreathAtEveryInterfaceSize) {
    Play();
    // The long line goes in front so that it is the one on show after each Enter. The three short
    // lines stay behind it and are tapped through at the end of each round.
    scene.dialogueSegments.insert(scene.dialogueSegments.begin(),
        {&speaker, "Shh... I was listening to the dunes. They hum when the wind is kind, and tonight they hum an old "
                   "tune my grandmother used to sing while she wove baskets of palm leaves by the well.", false});
    engine::UiSystem& ui = Ui();
    const glm::vec2 screen = ui.ScreenSize();
    for (int percent : {75, 100, 125, 150}) {
        SCOPED_TRACE(percent);
        InterfaceScale::Choose(percent);
        InterfaceScale::Apply(ui);
        Enter();
        Seconds(0.7);  // opened
        // Looked up again in each round, because the dialogue is closed and opened anew for every
        // size.
        auto* panel = ui.Find("DialogueBox")->FindDescendant("Panel");
        ASSERT_TRUE(panel);
        for (int sample = 0; sample < 24; ++sample) {  // two whole breaths
            Frames(5);
            // Draw the dialogue alone, so that every letter in the list is one of its own.
            std::vector<engine::Widget*> hidden;
            // Only children that are active now are remembered, so switching them back on cannot
            // reveal a widget that was already hidden.
            for (const auto& child : ui.Root().Children())
                if (child->Name() != "DialogueUi" && child->ActiveSelf()) hidden.push_back(child.get());
            for (auto* w : hidden) w->SetActive(false);
            const engine::UiDrawList& list = ui.BuildDrawList();
            for (auto* w : hidden) w->SetActive(true);
            glm::vec2 min, max;
            panel->CanvasBounds(min, max);
            // The two corners are sorted again after conversion, since mapping to the screen may
            // swap which one is smaller on an axis. The rim is then cut off: edges at 100 and 500
            // become limits of 106 and 494.
            const glm::vec2 a = ui.CanvasToScreen(min), b = ui.CanvasToScreen(max);
            const glm::vec2 lo = glm::min(a, b) + 6.f, hi = glm::max(a, b) - 6.f;  // inside the rim
            EXPECT_GE(lo.x, 0.f);
            EXPECT_LE(hi.x, screen.x);
            std::size_t letters = 0;
            for (const engine::UiQuad& q : list.quads) {
                // Letters are told from other quads by their image, the font atlas.
                if (q.image != &ui.Fonts().Atlas()) continue;
                const glm::vec2 c = (q.corners[0] + q.corners[2]) * 0.5f;
                if (c.y < lo.y) continue;  // the speaker's name rides on the band above the panel
                ++letters;
                for (const glm::vec2& corner : q.corners) {
                    EXPECT_GE(corner.x, lo.x);
                    EXPECT_LE(corner.x, hi.x);
                    EXPECT_LE(corner.y, hi.y);
                }
            }
            // Guards against an empty pass: with no letters found, the corner checks above would
            // never run.
            EXPECT_GT(letters, 100u);
            // Stops at the first bad sample, as the same fault would otherwise be reported for
            // many letters in every later one.
            if (HasFailure()) return;
        }
        while (DialogueManager::InDialogue()) {
            Seconds(0.2);
            Tap();
        }
        Seconds(0.5);
    }
}
