#include "game/ui/controls_ui.h"

#include "game/core/time_manager.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"

namespace quorrin {

ControlsUi::Kind ControlsUi::KindOf(engine::InputDevice device) {
    switch (device) {
        case engine::InputDevice::Gamepad: return Kind::Controller;
        case engine::InputDevice::Touch: return Kind::Touch;
        default: return Kind::KeyboardAndMouse;
    }
}

const char* ControlsUi::Heading(Kind kind) {
    switch (kind) {
        case Kind::Controller: return "With a controller";
        case Kind::Touch: return "With touch";
        default: return "With keyboard and mouse";
    }
}

const std::vector<ControlsUi::Row>& ControlsUi::Rows(Kind kind) {
    static const std::vector<Row> keyboard = {
        {"Walk", "W A S D or the arrow keys"},
        {"Pick, talk and press", "Click with the mouse"},
        {"Super attack", "Space"},
        {"Keep to one target", "Click Lock On, or click the monster"},
        {"Press the chosen button", "Enter"},
        {"Choose another button", "Tab, Shift+Tab"},
        {"Close a window", "Escape"},
        {"Settings", "Escape with nothing open"},
        {"Items, Jobs, Build", "I, J, B"},
        {"Fullscreen", "F11 or Alt+Enter"},
    };
    static const std::vector<Row> controller = {
        {"Walk", "Left stick"},
        {"Press, next line of talk", "South button (A)"},
        {"Close a window", "East button (B)"},
        {"Choose another button", "Direction pad"},
        {"Super attack", "Either shoulder button"},
        {"Settings", "Start"},
    };
    static const std::vector<Row> touch = {
        {"Walk", "Drag the stick at the lower left"},
        {"Pick, talk and press", "Tap"},
        {"Super attack", "Tap the star when it glows"},
        {"Keep to one target", "Tap Lock On, or tap the monster"},
        {"Settings", "Tap the gear"},
    };
    switch (kind) {
        case Kind::Controller: return controller;
        case Kind::Touch: return touch;
        default: return keyboard;
    }
}

void ControlsUi::Start() {
    if (uiGroup) CanvasMenuUi::Show(*uiGroup);
    TimeManager::Stop(GetObject());
    WindowStack::Opened(GetObject(), [this] { Hide(); });
    Show(KindOf(GetScene().GetInput().LastDevice()));
}

// Picking up another device while the screen is open shows that device's controls.
void ControlsUi::Update() {
    if (closing_) return;
    Kind kind = KindOf(GetScene().GetInput().LastDevice());
    if (kind != showing_) Show(kind);
}

void ControlsUi::Show(Kind kind) {
    showing_ = kind;
    if (heading) heading->SetText(Heading(kind));
    const auto& rows = Rows(kind);
    for (std::size_t i = 0; i < actions.size() && i < controls.size(); ++i) {
        bool used = i < rows.size();
        if (actions[i]) {
            actions[i]->SetText(used ? rows[i].action : "");
            actions[i]->SetActive(used);
        }
        if (controls[i]) {
            controls[i]->SetText(used ? rows[i].control : "");
            controls[i]->SetActive(used);
        }
    }
}

void ControlsUi::Hide() {
    if (closing_) return;
    closing_ = true;
    WindowStack::Closed(GetObject());
    TimeManager::Continue(GetObject());
    if (uiGroup) CanvasMenuUi::Hide(*uiGroup, 0.2f);
    StartRoutine(DestroyLater());
}

engine::Routine ControlsUi::DestroyLater() {
    co_await engine::WaitForRealSeconds(0.5);
    GetScene().Destroy(GetObject());
}

engine::Object& ControlsUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    constexpr float kRowHeight = 35, kWidth = 760, kTop = 152;
    auto& object = scene.CreateObject("ControlsUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "ControlsUi");
    auto& box = Panel(group, "Panel", {kWidth, 560});
    auto& title = Text(box, "Title", "Controls", 38, kTerracotta);
    title.bold = true;
    title.SetAnchors({0, 1}, {1, 1});
    title.rect.pivot = {0.5f, 1};
    title.SetSize({0, 64});
    title.rect.anchoredPosition = {0, -12};
    auto& heading = Text(box, "Heading", "", 24, kInk);
    heading.SetAnchors({0, 1}, {1, 1});
    heading.rect.pivot = {0.5f, 1};
    heading.SetSize({0, 36});
    heading.rect.anchoredPosition = {0, -72};

    auto& menu = object.AddComponent<ControlsUi>();
    for (std::size_t i = 0; i < MaxRows; ++i) {
        float y = kTop - kRowHeight * static_cast<float>(i);
        auto& action = Text(box, "Action", "", 23, kInk, engine::HorizontalAlign::Left);
        action.bold = true;
        action.SetSize({330, kRowHeight});
        action.rect.anchoredPosition = {-kWidth / 2 + 40 + 165, y};
        auto& control = Text(box, "Control", "", 23, kTerracotta, engine::HorizontalAlign::Left);
        control.SetSize({340, kRowHeight});
        control.rect.anchoredPosition = {-kWidth / 2 + 390 + 170, y};
        menu.actions.emplace_back(&action);
        menu.controls.emplace_back(&control);
    }
    auto& close = Button(box, "Close", "Close", {220, 64}, kSandDark);
    close.rect.anchoredPosition = {0, -222};

    object.AddComponent<UiElement>(group, "ControlsUi");
    menu.uiGroup = &group;
    menu.heading = &heading;
    menu.closeListener_ = close.onClick.Connect([&menu] { menu.Hide(); });
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

}  // namespace quorrin
