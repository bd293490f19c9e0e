/*
 * Checks how key, button and accessibility choices travel from the controls screen or a direct
 * call into the live input, into settings.json, and back out of it. Controls and Accessibility
 * keep their choices in static state, and Forget() drops that state so that the next query reads
 * the file again. The tests use this to stand for a new launch without restarting the process.
 * Some tests click through the screen as a player would, and others call the bind functions
 * directly to read the reason for a refusal.
 */
#include <fstream>
#include <sstream>

#include "engine/core/settings_file.h"
#include "engine/render/virtual_camera.h"
#include "game/core/accessibility.h"
#include "game/core/controls.h"
#include "game/ui/controls_ui.h"
#include "game/ui/ui_factory.h"
#include "interface_fixture.h"

using quorrin::Accessibility;
using quorrin::Controls;
using Action = quorrin::Controls::Action;

class ControlsTest : public testing_support::InterfaceTest {
protected:
    // Both Forget() calls are needed because the static choices outlive a test: a key bound in one
    // test would otherwise still be bound in the next.
    void SetUp() override {
        InterfaceTest::SetUp();
        Controls::Forget();
        Accessibility::Forget();
        h.scene.CreateObject("controls").AddComponent<quorrin::ControlsInUse>();
        h.Frame();
    }
    // The waits count real seconds because the open menu holds the time scale at 0, so game time
    // would not move on.
    void OpenFromSettings() {
        quorrin::UiFactory::SettingsMenu();
        h.RealSeconds(0.6);
        Click("Controls");
        h.RealSeconds(0.6);
        ASSERT_TRUE(Live("ControlsUi"));
    }
    // Shift goes down before the key and comes up after it, so the key is seen with Shift held for
    // its whole press. The frame between press and release lets the game notice the key while it
    // is down.
    void Press(engine::Key key, bool shift = false) {
        auto& input = h.scene.GetInput();
        if (shift) input.PressKey(engine::Key::LeftShift);
        input.PressKey(key);
        h.Frame();
        input.ReleaseKey(key);
        if (shift) input.ReleaseKey(engine::Key::LeftShift);
        h.Frame();
    }
    void PressPad(engine::PadButton button) {
        h.scene.GetInput().PressPad(button);
        h.Frame();
        h.scene.GetInput().ReleasePad(button);
        h.Frame();
    }
    // Clicks an action's key (or button) cell and presses the new one.
    void Rebind(const char* action, engine::Key key) {
        // The click makes the cell wait for a key, and the next press is offered as its new
        // binding. A refused key leaves the old binding in place without failing here, so callers
        // check Caption() or Note() afterwards.
        Click(std::string("Key.") + action);
        Press(key);
    }
    // Only widgets in the focus order are searched, and the cast is unchecked, so the name must be
    // that of a button. A missing cell gives a text such as "(no Key.items)", which makes a failed
    // comparison readable.
    std::string Caption(const std::string& cell) {
        for (engine::Widget* w : ui->FocusOrder())
            if (w->Name() == cell) return static_cast<engine::Button*>(w)->CaptionText();
        return "(no " + cell + ")";
    }
    // Finds the message by fragments of its wording: a key already taken, a key the game reserves,
    // or settings left out of the file. It returns the first match, or an empty string when none
    // is visible. A refusal worded otherwise, such as "Close keeps Escape", is not found this way.
    std::string Note() {
        for (const auto& text : quorrin::VisibleTexts())
            if (text.find(" is already ") != std::string::npos || text.find("the game's own") != std::string::npos ||
                text.find("Left out") != std::string::npos)
                return text;
        return "";
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end
    // of its own statement, before the static choices are dropped.
    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.json") << text;
        Controls::Forget();
        Accessibility::Forget();
    }
    // Reads the direction straight after the press, with no frame in between; x is 1 to the right
    // and y is 1 upwards. The key is released before returning so that it cannot add to the next
    // reading.
    glm::vec2 WalkWhileHeld(engine::Key key) {
        auto& input = h.scene.GetInput();
        input.PressKey(key);
        glm::vec2 walk = input.Joystick();
        input.ReleaseKey(key);
        h.Frame();
        return walk;
    }
};

TEST_F(ControlsTest, WalkingRebindsToIjklOnceItemsAndJobsMoveAsideAndARestartKeepsIt) {
    OpenFromSettings();
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Caption("Key.walkUp"), "W or Up arrow");
    EXPECT_EQ(Caption("Key.superAttack"), "Space");
    EXPECT_EQ(Caption("Key.turnPieceLeft"), "Shift+R");

    Rebind("walkUp", engine::Key::I);
    EXPECT_EQ(Note(), "I is already Items") << "a key already bound is refused, saying to what";
    EXPECT_EQ(Caption("Key.walkUp"), "W or Up arrow");

    Rebind("items", engine::Key::Num7);
    Rebind("jobs", engine::Key::Num8);
    Rebind("walkUp", engine::Key::I);
    Rebind("walkLeft", engine::Key::J);
    Rebind("walkDown", engine::Key::K);
    Rebind("walkRight", engine::Key::L);
    EXPECT_EQ(Caption("Key.walkUp"), "I or Up arrow");
    EXPECT_EQ(WalkWhileHeld(engine::Key::I), glm::vec2(0, 1));
    EXPECT_EQ(WalkWhileHeld(engine::Key::L), glm::vec2(1, 0));
    EXPECT_EQ(WalkWhileHeld(engine::Key::W), glm::vec2(0, 0)) << "W no longer walks";
    EXPECT_EQ(WalkWhileHeld(engine::Key::Up), glm::vec2(0, 1)) << "the arrows always walk";

    auto file = engine::SettingsFile::InDataFolder("settings.json");
    // The file holds keys in lower case ("i") while the screen shows them in upper case ("I").
    EXPECT_EQ(file.Text("controls.walkUp.key", ""), "i");
    EXPECT_EQ(file.Text("controls.items.key", ""), "7");
    Controls::Forget();  // the next launch reads the file
    EXPECT_EQ(Controls::KeyText(Action::WalkRight), "L");
    EXPECT_EQ(Controls::KeyText(Action::Jobs), "8");
}

TEST_F(ControlsTest, TheSuperAttackTakesAControllerButtonAndEscapeStopsChoosingBeforeItCloses) {
    OpenFromSettings();
    Click("Pad.superAttack");
    PressPad(engine::PadButton::North);
    EXPECT_EQ(Caption("Pad.superAttack"), "North (Y)");
    EXPECT_TRUE(Live("ControlsUi"));
    auto& input = h.scene.GetInput();
    input.PressPad(engine::PadButton::North);
    EXPECT_TRUE(Controls::Down(input, Action::SuperAttack));
    input.ReleasePad(engine::PadButton::North);
    h.Frame();

    // The same key does two things in turn: the first Escape ends the wait for a key and leaves E
    // bound, and the second one closes the screen.
    Click("Key.dismount");
    Press(engine::Key::Escape);
    EXPECT_TRUE(Live("ControlsUi")) << "Escape while choosing only stops choosing";
    EXPECT_EQ(Caption("Key.dismount"), "E");
    Press(engine::Key::Escape);
    h.RealSeconds(0.6);
    EXPECT_FALSE(Live("ControlsUi"));
}

TEST_F(ControlsTest, KeysTheGameNeedsAndTakenButtonsAreRefusedWithTheReason) {
    struct Case {
        Action action;
        engine::Key key;
        bool shift;
        const char* said;
    };
    const Case cases[] = {
        {Action::Items, engine::Key::Escape, false, "Escape is the game's own (it closes windows)"},
        {Action::Items, engine::Key::Enter, false, "Enter is the game's own (it stays as it is)"},
        {Action::Jobs, engine::Key::Tab, false, "Tab is the game's own (it stays as it is)"},
        {Action::Build, engine::Key::Left, false, "Left is the game's own (it stays as it is)"},
        {Action::Close, engine::Key::C, false, "Close keeps Escape"},
        {Action::Pieces, engine::Key::R, true, "Shift+R is already Turn it back"},
        {Action::Quests, engine::Key::Space, false, "Space is already Super attack"},
    };
    for (const Case& c : cases) {
        // BindKey returns the reason for a refusal, or an empty optional when the key was bound.
        // The ASSERT has to come before the dereference, which is undefined on an empty optional.
        auto refused = Controls::BindKey(c.action, c.key, c.shift);
        ASSERT_TRUE(refused.has_value()) << c.said;
        EXPECT_EQ(*refused, c.said);
    }
    EXPECT_EQ(Controls::BindPad(Action::Items, engine::PadButton::Start).value_or(""),
              "Start is the game's own (it opens the settings)");
    EXPECT_EQ(Controls::BindPad(Action::Dismount, engine::PadButton::South).value_or(""),
              "South (A) is already Confirm");
    EXPECT_FALSE(Controls::BindKey(Action::Pieces, engine::Key::T, false)) << "a free key is taken";
    EXPECT_EQ(Controls::KeyText(Action::Pieces), "T");

    // Shift+R turns back, R alone turns on: one press does one of them.
    auto& input = h.scene.GetInput();
    // Shift is part of a binding, so the match is exact: with Shift and R both held, the plain R
    // action must not fire as well.
    input.PressKey(engine::Key::LeftShift);
    input.PressKey(engine::Key::R);
    EXPECT_TRUE(Controls::Down(input, Action::TurnPieceLeft));
    EXPECT_FALSE(Controls::Down(input, Action::TurnPieceRight));

    Controls::ResetToDefaults();
    EXPECT_EQ(Controls::KeyText(Action::Pieces), "P");
    // A reset also takes the T bound above out of the file, so the default P applies without being
    // stored.
    EXPECT_FALSE(engine::SettingsFile::InDataFolder("settings.json").Text("controls.pieces.key", "").size());
}

TEST_F(ControlsTest, ADamagedSettingsFileKeepsWhatIsSoundAndSaysWhatItLeftOut) {
    // Three control entries are sound: walkUp, items and the dismount button. The other seven fail
    // for different reasons: an unknown action, an unknown property, a repeated key, an unknown
    // key name, a number, a reserved key and a reserved button. musicVolume is no control setting
    // and is not counted.
    WriteSettings(R"({"musicVolume": 3,
        "controls.walkUp.key": "i", "controls.items.key": "7",
        "controls.jump.key": "x", "controls.walkDown.colour": "red",
        "controls.jobs.key": "i", "controls.build.key": "nosuchkey", "controls.pieces.key": 12,
        "controls.quests.key": "escape", "controls.superAttack.pad": "start", "controls.dismount.pad": "north"})");
    // The capture must start before the first query, because that query is what reads the file and
    // prints the message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Controls::KeyText(Action::WalkUp), "I");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
    EXPECT_NE(said.find("left out 7 control setting(s)"), std::string::npos) << said;

    EXPECT_EQ(Controls::KeyText(Action::Items), "7");
    // "i" goes to walkUp, which comes first, so jobs falls back to its default J.
    EXPECT_EQ(Controls::KeyText(Action::Jobs), "J") << "a key bound twice keeps its first action";
    EXPECT_EQ(Controls::KeyText(Action::Build), "B");
    EXPECT_EQ(Controls::KeyText(Action::Pieces), "P") << "a number is no key";
    EXPECT_EQ(Controls::KeyText(Action::Quests), "Q");
    EXPECT_EQ(Controls::PadText(Action::SuperAttack), "Right shoulder");
    EXPECT_EQ(Controls::PadText(Action::Dismount), "North (Y)");
    const auto& dropped = Controls::Dropped();
    auto has = [&](const std::string& entry) {
        // Matches only the start of an entry, so any text after the setting's name does not
        // matter.
        return std::any_of(dropped.begin(), dropped.end(), [&](const std::string& d) { return d.rfind(entry, 0) == 0; });
    };
    for (const char* entry : {"controls.jump.key", "controls.walkDown.colour", "controls.jobs.key", "controls.build.key",
                              "controls.pieces.key", "controls.quests.key", "controls.superAttack.pad"})
        EXPECT_TRUE(has(entry)) << entry;

    OpenFromSettings();
    EXPECT_NE(Note().find("Left out of the settings file"), std::string::npos) << "the screen says it too";
}

TEST_F(ControlsTest, AccessibilityChoicesReachTheCameraTheWalkAndTheFight) {
    Accessibility::SetCameraShake(Accessibility::Level::Off);
    h.Frame();
    auto& source = h.scene.CreateObject("shaker").AddComponent<engine::CameraImpulseSource>();
    source.GenerateImpulse(1.5f);
    EXPECT_TRUE(engine::CameraImpulses::Of(h.scene).Active().empty()) << "shake off keeps the camera still";
    Accessibility::SetCameraShake(Accessibility::Level::Half);
    source.GenerateImpulse(1.5f);
    ASSERT_EQ(engine::CameraImpulses::Of(h.scene).Active().size(), 1u);
    // Half scales the impulse as it is generated: 1.5 * 0.5 = 0.75. The impulse sent while shake
    // was off was never stored, which is why only one is active.
    EXPECT_FLOAT_EQ(engine::CameraImpulses::Of(h.scene).Active()[0].strength, 0.75f);

    Accessibility::SetToggleWalk(true);
    auto& input = h.scene.GetInput();
    // Press() also releases the key, so a direction that is still (0, 1) afterwards shows that the
    // walk was latched. The opposite key clears it to zero and does not start a walk downwards.
    Press(engine::Key::W);
    EXPECT_EQ(input.Joystick(), glm::vec2(0, 1)) << "one press starts the walk";
    Press(engine::Key::S);
    EXPECT_EQ(input.Joystick(), glm::vec2(0, 0)) << "the opposite way stops it";

    // The speed is a percentage that applies only during a fight: 75 gives a time scale of 0.75,
    // and ending the fight restores 1.
    Accessibility::SetFightSpeed(75);
    quorrin::TimeManager::SetFighting(true);
    EXPECT_FLOAT_EQ(TimeScale(), 0.75f);
    quorrin::TimeManager::SetFighting(false);
    EXPECT_FLOAT_EQ(TimeScale(), 1.f);

    Accessibility::Forget();  // the next launch
    // With the static state dropped, these values can only come from the file, so each setter must
    // have saved its choice.
    EXPECT_EQ(Accessibility::CameraShake(), Accessibility::Level::Half);
    EXPECT_TRUE(Accessibility::ToggleWalk());
    EXPECT_EQ(Accessibility::FightSpeed(), 75);
}
