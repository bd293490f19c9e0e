/*
 * Lists the actions with a key cell and a pad cell, and rebinds them through a small state machine
 * held in choosing_. A click sets it through Choose, Update waits for a press, Take hands that
 * press to Controls, and Cancel or Reset clears it. The bindings themselves live in Controls; the
 * captions are read from there by ShowBindings. Choosing_ is an index into cells, so cells must
 * keep its order once Build has filled it.
 */
#include "game/ui/controls_ui.h"

#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"

namespace quorrin {

namespace {
using Action = Controls::Action;

constexpr const char* kPointerHelp =
    "Tab and Shift+Tab move between buttons. With the mouse alone: drag the stick at the lower left to walk, "
    "click the star for the super attack, Lock On to keep to a target, and people, things and buttons.";

bool IsWalk(Action a) { return a == Action::WalkUp || a == Action::WalkDown || a == Action::WalkLeft || a == Action::WalkRight; }

bool IsModifier(engine::Key key) {
    using engine::Key;
    return key == Key::LeftShift || key == Key::RightShift || key == Key::LeftCtrl || key == Key::RightCtrl ||
           key == Key::LeftAlt || key == Key::RightAlt;
}
}  // namespace

std::string ControlsUi::KeyCaption(Action action) {
    std::string text = Controls::KeyText(action);
    if (IsWalk(action)) {
        static const char* const kArrows[] = {"Up", "Down", "Left", "Right"};
        // The action's value indexes the array, so the four walk actions have to be 0 to 3 in the
        // order up, down, left, right.
        std::string arrow = std::string(kArrows[static_cast<int>(action)]) + " arrow";
        // The arrows are shown as a second way to walk: a binding shown as "W" gives "W or Up
        // arrow", and no binding gives "Up arrow".
        return text.empty() ? arrow : text + " or " + arrow;
    }
    return text.empty() ? "-" : text;
}

std::string ControlsUi::PadCaption(Action action) {
    std::string text = Controls::PadText(action);
    if (IsWalk(action)) return text.empty() ? "Left stick" : text + ", stick";
    return text.empty() ? "-" : text;
}

void ControlsUi::Refresh() {
    ShowBindings();
    // Sets the note on refresh too, which clears an older message when nothing was dropped.
    Say(DroppedNote());
    listeners_.push_back(Controls::onChange.Connect([this] { ShowBindings(); }));
}

void ControlsUi::Choose(std::size_t cell) {
    // Clicks that arrive while the window is closing are ignored, so no choice starts on a window
    // about to go.
    if (cell >= cells.size() || IsClosing()) return;
    choosing_ = cell;
    const Cell& c = cells[cell];
    const char* caption = Controls::Info(c.action).caption;
    Say(std::string(c.pad ? "Press a controller button for " : "Press a key for ") + caption + " (Escape to stop)");
    if (c.button) c.button->SetCaption("...");
}

// Escape while choosing stops choosing; the east button while choosing a button is the choice.
void ControlsUi::Cancel() {
    if (!choosing_) {
        Close();
        return;
    }
    auto& input = GetScene().GetInput();
    const Cell& cell = cells[*choosing_];
    // On a pad cell the east button is a binding like the others. It reaches this method as the
    // cancel press, so it is taken here, and Update leaves it alone.
    if (cell.pad && input.PadDown(engine::PadButton::East)) {
        Take(cell, input);
        return;
    }
    // Cleared before ShowBindings, which skips the cell being chosen; in the other order the cell
    // would keep its "..." caption.
    choosing_.reset();
    ShowBindings();
    Say("");
}

void ControlsUi::Update() {
    if (IsClosing() || !choosing_) return;
    auto& input = GetScene().GetInput();
    const Cell& cell = cells[*choosing_];
    bool pressed = cell.pad ? input.AnyPadDown().has_value() : input.AnyKeyDown().has_value();
    if (!pressed) return;
    // Escape is left to Cancel. A modifier alone is passed over so that the player can hold Shift
    // and then press the key it goes with; Take passes ShiftHeld along with that key.
    if (!cell.pad && (*input.AnyKeyDown() == engine::Key::Escape || IsModifier(*input.AnyKeyDown()))) return;
    if (cell.pad && *input.AnyPadDown() == engine::PadButton::East) return;  // the closer takes it
    Take(cell, input);
}

// Call this just when a press of the cell's kind has been seen this frame, since the optional is
// read without a check. A refusal comes back as text and goes to the note; with no refusal the
// note shows the new binding, such as the action's caption, a colon and its key.
void ControlsUi::Take(const Cell& cell, engine::Input& input) {
    std::optional<std::string> refused =
        cell.pad ? Controls::BindPad(cell.action, *input.AnyPadDown())
                 : Controls::BindKey(cell.action, *input.AnyKeyDown(), input.ShiftHeld());
    // The button just bound may also serve as confirm or cancel, so both are claimed for this
    // press. Key presses are not claimed.
    if (cell.pad) input.ClaimConfirm(), input.ClaimCancel();
    choosing_.reset();
    ShowBindings();
    Say(refused ? *refused : std::string(Controls::Info(cell.action).caption) + ": " +
                                 (cell.pad ? PadCaption(cell.action) : KeyCaption(cell.action)));
}

// The captions are not redrawn here but through the Controls::onChange listener connected in
// Refresh. Choosing ends first so that the listener doesn't skip the waiting cell.
void ControlsUi::Reset() {
    choosing_.reset();
    Controls::ResetToDefaults();
    Say("Every control is back to its default.");
}

void ControlsUi::ShowBindings() {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        // The waiting cell keeps its "..." even if bindings change meanwhile.
        if (!c.button || (choosing_ && *choosing_ == i)) continue;
        c.button->SetCaption(c.pad ? PadCaption(c.action) : KeyCaption(c.action));
    }
}

void ControlsUi::Say(const std::string& text) {
    if (note) note->SetText(text);
}

// Names the first dropped entry and counts the rest: three entries give the first one "and 2
// more".
std::string ControlsUi::DroppedNote() const {
    const auto& dropped = Controls::Dropped();
    if (dropped.empty()) return "";
    std::string text = "Left out of the settings file: " + dropped.front();
    if (dropped.size() > 1) text += " and " + std::to_string(dropped.size() - 1) + " more";
    return text;
}

engine::Object& ControlsUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    constexpr float kWidth = 980, kHeight = 580, kRowHeight = 38, kTop = 150;
    // Rounds up, so an odd count puts the extra row on the left: 21 actions would split into 11
    // and 10.
    constexpr std::size_t kPerColumn = (Controls::kCount + 1) / 2;
    auto& object = scene.CreateObject("ControlsUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "ControlsUi");
    auto& box = Panel(group, "Panel", {kWidth, kHeight});
    HeadingBand(box, "Title", "Controls", 64, 36);
    auto& header = Text(box, "Columns", "Click a key or a button, then press the new one", 20, kInk);
    header.SetSize({kWidth - 40, 30});
    header.rect.anchoredPosition = {0, kTop + 44};

    auto& menu = object.AddComponent<ControlsUi>();
    for (std::size_t i = 0; i < Controls::kCount; ++i) {
        const auto& info = Controls::All()[i];
        float column = i < kPerColumn ? -1.f : 1.f;
        float y = kTop - kRowHeight * static_cast<float>(i % kPerColumn);
        // The middle of the column: -245 on the left and 245 on the right. The caption, key and
        // pad offsets below are measured from it.
        float left = column * kWidth / 4;
        auto& caption = Text(box, "Action", info.caption, 19, kInk, engine::HorizontalAlign::Left);
        caption.bold = true;
        caption.SetSize({170, kRowHeight});
        caption.rect.anchoredPosition = {left - 140, y};
        auto& key = Button(box, std::string("Key.") + info.name, "", {150, kRowHeight - 6}, kCream);
        key.Caption().fontSize = 17;
        key.rect.anchoredPosition = {left + 30, y};
        // An action with a fixed key still shows it, but its cell can't be pressed; the pad cell
        // stays open to rebinding.
        key.interactable = !info.keyFixed;
        auto& pad = Button(box, std::string("Pad.") + info.name, "", {140, kRowHeight - 6}, kSandDark);
        pad.Caption().fontSize = 17;
        pad.rect.anchoredPosition = {left + 180, y};
        for (auto* cell : {&key, &pad}) {
            // The key cell of action i lands at 2 * i and its pad cell at 2 * i + 1. The listener
            // keeps the index, not a pointer to the cell, because push_back can move the cells.
            std::size_t index = menu.cells.size();
            menu.cells.push_back({info.action, cell == &pad, engine::Handle<engine::Button>(cell)});
            menu.listeners_.push_back(cell->onClick.Connect([&menu, index] { menu.Choose(index); }));
        }
    }
    // One row beneath the last row of the longer left column; the note and the help text hang from
    // it.
    float below = kTop - kRowHeight * static_cast<float>(kPerColumn);
    auto& note = Text(box, "Note", "", 20, kTerracotta);
    note.SetSize({kWidth - 60, 30});
    note.rect.anchoredPosition = {0, below};
    auto& help = Text(box, "PointerHelp", kPointerHelp, 17, kInk);
    help.SetSize({kWidth - 60, 44});
    help.rect.anchoredPosition = {0, below - 34};
    auto& reset = Button(box, "Reset", "Reset to defaults", {250, 56}, kSandDark);
    reset.rect.anchoredPosition = {-260, -kHeight / 2 + 44};
    auto& fullscreen = Button(box, "Fullscreen", "Fullscreen", {220, 56}, kTurquoise);
    fullscreen.Caption().color = kCream;
    auto& close = Button(box, "Close", "Close", {220, 56}, kSandDark);
    close.rect.anchoredPosition = {260, -kHeight / 2 + 44};
    fullscreen.rect.anchoredPosition = {0, -kHeight / 2 + 44};

    object.AddComponent<UiElement>(group, "ControlsUi");
    menu.canvas = &group;
    menu.overSettings = true;
    menu.note = &note;
    menu.listeners_.push_back(close.onClick.Connect([&menu] { menu.Close(); }));
    menu.listeners_.push_back(reset.onClick.Connect([&menu] { menu.Reset(); }));
    menu.listeners_.push_back(fullscreen.onClick.Connect([&scene] { scene.GetInput().RequestFullscreenToggle(); }));
    for (engine::Button* b : {&reset, &fullscreen, &close}) object.AddComponent<GameUi::ReactiveButton>(*b);
    return object;
}

}  // namespace quorrin
