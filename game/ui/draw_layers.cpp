/*
 * Maps draw layers to UI canvases and moves screens onto them. Canvas turns a layer into its
 * canvas, making it if needed; Place and the HUD switch both go through it. OfScreen picks a layer
 * from a screen's class name, and it is up to the caller to pass that on to Place.
 */
#include "game/ui/draw_layers.h"

#include <array>

#include "engine/ui/ui_system.h"
#include "game/ui/game_interface.h"
#include "game/ui/ui_element.h"

namespace quorrin {

namespace {

// A null name stands for the root canvas, which is used as it is.
struct LayerCanvas {
    const char* name;
    int sortOrder;
};

// The default canvas (sort order 0) is the HUD's; the combat's hurt flash (35) and the death
// screen (40) stand above every layer.
constexpr std::array<LayerCanvas, 6> kCanvases{{
    {"WorldLabels", -10},
    {nullptr, 0},
    {"HudNotices", 5},
    {GameInterface::kScreensCanvas, 10},
    {"Popups", 20},
    {"Tutorials", 30},
}};

struct ScreenLayer {
    const char* screenClass;
    DrawLayer layer;
};

// Every other screen is a window.
constexpr ScreenLayer kScreens[] = {
    {"WorldStringUi", DrawLayer::WorldLabels},   {"TemporaryTextUi", DrawLayer::HudNotices},
    {"MiniBossUi", DrawLayer::HudNotices},       {"PopupInfoUi", DrawLayer::Popups},
    {"TooltipUi", DrawLayer::Popups},            {"BlackScreen", DrawLayer::Popups},
    {"TutorialUi", DrawLayer::Tutorials},
};

}  // namespace

engine::Canvas& DrawLayers::Canvas(engine::UiSystem& ui, DrawLayer layer) {
    // The enum value is the index, so kCanvases must list its rows in DrawLayer order.
    const LayerCanvas& wanted = kCanvases[static_cast<std::size_t>(layer)];
    if (!wanted.name) return ui.Root();
    // The sort order applies at creation; a canvas found by name keeps the one it has.
    if (auto* canvas = ui.FindCanvas(wanted.name)) return *canvas;
    return ui.CreateCanvas(wanted.name, wanted.sortOrder);
}

DrawLayer DrawLayers::OfScreen(const std::string& screenClass) {
    for (const auto& entry : kScreens)
        if (screenClass == entry.screenClass) return entry.layer;
    return DrawLayer::Windows;
}

void DrawLayers::Place(engine::Object& screen, DrawLayer layer) {
    auto* element = screen.GetComponent<UiElement>();
    // A screen without a UiElement or root widget stays where it is.
    if (!element || !element->Root()) return;
    element->Root()->SetParent(Canvas(UiOf(screen.GetScene()), layer));
}

void DrawLayers::ShowHud(engine::UiSystem& ui, bool shown) {
    Canvas(ui, DrawLayer::Hud).SetActive(shown);
    // This makes the notices canvas if it doesn't exist yet, so notices placed during a cutscene
    // land on a hidden canvas.
    Canvas(ui, DrawLayer::HudNotices).SetActive(shown);
}

// Asking the HUD canvas is enough, as ShowHud switches both together.
bool DrawLayers::HudShown(engine::UiSystem& ui) { return Canvas(ui, DrawLayer::Hud).ActiveSelf(); }

}  // namespace quorrin
