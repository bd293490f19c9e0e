/*
 * Shows up to three kept copies of the save and lets the player go back to one. Build lays out the
 * widgets and wires the buttons; Start then opens the window and calls ShowList. A click on a row
 * goes to Ask, which swaps the list for a question; from there Restore leads to RestoreChosen and
 * Cancel back to ShowList. Both views share one panel, and choices_ ties a row's index to the file
 * it was listed for, so rows and choices_ must keep the same order.
 */
#include "game/ui/earlier_saves_ui.h"

#include <ctime>

#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/window_stack.h"

namespace quorrin {

namespace {

constexpr float kWidth = 840;

std::string ClockTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

std::string Plural(std::size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

// Looks the file up afresh in the save list, so a file that has left the list since it was shown
// gives an empty text. The method is static and has no component to ask, hence the time from the
// current scene.
std::string EarlierSavesUi::Describe(const std::filesystem::path& file) {
    for (const auto& save : SaveManager::EarlierSaves()) {
        if (save.file != file) continue;
        const auto now = GameScene::Current().Time().wall.Now();
        return ClockTime(save.taken) + " (" + SaveManager::TimeAgo(save.taken, now) + ")  \u00b7  " +
               std::to_string(save.gold) + " gold  \u00b7  " + Plural(save.quests, "quest done", "quests done");
    }
    return "";
}

void EarlierSavesUi::Start() {
    if (uiGroup) CanvasMenuUi::Show(*uiGroup);
    // The stop and the entry in the window stack are both keyed by this object, and Hide undoes
    // both with the same key.
    TimeManager::Stop(GetObject());
    WindowStack::Opened(GetObject(), [this] { Hide(); });
    ShowList();
}

void EarlierSavesUi::ShowList() {
    choices_.clear();
    const auto now = GetScene().Time().wall.Now();
    for (const auto& save : SaveManager::EarlierSaves()) {
        // Copies beyond the rows are left out: with five in the list, the first three are shown.
        if (choices_.size() == MaxRows) break;
        choices_.push_back({save.file, SaveManager::TimeAgo(save.taken, now)});
    }
    // With two copies, rows 0 and 1 are filled and row 2 is switched off. Switching on matters
    // too, because Ask hides the rows before Cancel comes back here.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const bool used = i < choices_.size();
        rows[i]->SetActive(used);
        if (used) rows[i]->Caption().SetText(Describe(choices_[i].file));
    }
    if (message)
        message->SetText(choices_.empty() ? "No earlier saves yet. One is kept every five minutes of play\nand each time you leave the game."
                                          : "Choose a save to go back to.");
    if (restore) restore->SetActive(false);
    if (cancel) cancel->SetActive(false);
    if (close) close->SetActive(true);
}

void EarlierSavesUi::Ask(std::size_t index) {
    if (index >= choices_.size()) return;
    asked_ = index;
    // The rows must go before the answer buttons appear: Restore and Cancel sit at height -30,
    // which is also the height of the second row.
    for (auto& row : rows)
        if (row) row->SetActive(false);
    if (message)
        message->SetText("Go back to your save from " + choices_[index].when +
                         "?\nThe game restarts from it. What you have now is kept as a copy.");
    if (restore) restore->SetActive(true);
    if (cancel) cancel->SetActive(true);
    if (close) close->SetActive(false);
}

void EarlierSavesUi::RestoreChosen() {
    // asked_ starts at 0, so with an empty list this stops the call before choices_ is indexed (0
    // >= 0).
    if (asked_ >= choices_.size()) return;
    if (SaveManager::RestoreEarlierSave(choices_[asked_].file)) return;  // the restart clears this screen
    // ShowList writes its own message, so the failure text has to be set after it.
    ShowList();
    if (message) message->SetText("That save could not be restored. Your game is as it was.");
}

void EarlierSavesUi::Hide() {
    // The close button and the window stack's callback both lead here. The flag keeps a second
    // call, made before the object is gone, from releasing the time stop again and starting a
    // second DestroyLater.
    if (closing_) return;
    closing_ = true;
    WindowStack::Closed(GetObject());
    TimeManager::Continue(GetObject());
    if (uiGroup) CanvasMenuUi::Hide(*uiGroup, 0.2f);
    StartRoutine(DestroyLater());
}

engine::Routine EarlierSavesUi::DestroyLater() {
    // Outlasts the 0.2 second fade. Real seconds are needed because the settings menu beneath may
    // still hold game time stopped.
    co_await engine::WaitForRealSeconds(0.5);
    GetScene().Destroy(GetObject());
}

engine::Object& EarlierSavesUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("EarlierSavesUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "EarlierSavesUi");
    auto& box = Panel(group, "Panel", {kWidth, 520});
    auto& title = PanelTitle(box, "Restore an earlier save", 36, 64, 12);
    auto& message = Text(box, "Message", "", 23, kInk);
    message.SetSize({kWidth - 60, 90});
    message.rect.anchoredPosition = {0, 130};

    auto& ui = object.AddComponent<EarlierSavesUi>();
    for (std::size_t i = 0; i < MaxRows; ++i) {
        auto& row = Button(box, "EarlierSave" + std::to_string(i + 1), "", {kWidth - 80, 66}, kCream);
        row.Caption().fontSize = 21;
        // Heights 50, -30 and -110: steps of 80 with rows 66 high leave gaps of 14.
        row.rect.anchoredPosition = {0, 50 - 80 * static_cast<float>(i)};
        ui.rows.emplace_back(&row);
        // The index is captured by value, so each row keeps its own after the loop has moved on.
        ui.listeners_.push_back(row.onClick.Connect([&ui, i] { ui.Ask(i); }));
        object.AddComponent<GameUi::ReactiveButton>(row);
    }
    auto& restore = Button(box, "Restore", "Restore", {220, 64}, kTurquoise);
    restore.Caption().color = kCream;
    restore.rect.anchoredPosition = {-125, -30};
    auto& cancel = Button(box, "Cancel", "Cancel", {220, 64}, kSandDark);
    cancel.rect.anchoredPosition = {125, -30};
    auto& close = Button(box, "Close", "Close", {220, 64}, kSandDark);
    close.rect.anchoredPosition = {0, -204};

    object.AddComponent<UiElement>(group, "EarlierSavesUi");
    ui.uiGroup = &group;
    ui.message = &message;
    ui.restore = &restore;
    ui.cancel = &cancel;
    ui.close = &close;
    ui.listeners_.push_back(restore.onClick.Connect([&ui] { ui.RestoreChosen(); }));
    ui.listeners_.push_back(cancel.onClick.Connect([&ui] { ui.ShowList(); }));
    ui.listeners_.push_back(close.onClick.Connect([&ui] { ui.Hide(); }));
    for (engine::Button* b : {&restore, &cancel, &close}) object.AddComponent<GameUi::ReactiveButton>(*b);
    return object;
}

}  // namespace quorrin
