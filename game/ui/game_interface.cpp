/*
 * Assembles the game's interface in a scene. Build first sets up what the rest draws on (reference
 * height, icons, templates), then creates a services object, the world-label root, the pickup
 * stack and the bottom menu, and last the factory object that it returns. Each visible piece is a
 * scene object paired with a widget through UiElement, and the game's components sit on that
 * object. Windows opened later are made from the templates registered here by name.
 */
#include "game/ui/game_interface.h"

#include "game/ui/interface_scale.h"

#include "engine/tween/tween_system.h"
#include "engine/ui/layout_list.h"
#include "engine/ui/ui_system.h"
#include "game/ui/accessibility_ui.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/controls_ui.h"
#include "game/ui/draw_layers.h"
#include "game/ui/earlier_saves_ui.h"
#include "game/ui/menu_viewer_ui.h"
#include "game/ui/motion.h"
#include "game/ui/notifications.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/tooltip_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/waiting_ui.h"
#include "game/ui/window_stack.h"
#include "game/ui/world_labels.h"
#include "game/core/controls.h"

namespace quorrin {

namespace {

engine::Widget& FullScreen(engine::Widget& parent, const char* name) {
    auto& w = parent.Add<engine::Widget>(name);
    w.Stretch();
    return w;
}

// The widget fills the world-label canvas, and WorldUi keeps it as the holder.
void BuildWorldLabelRoot(engine::Scene& scene, engine::UiSystem& ui) {
    auto& object = scene.CreateObject("WorldUi");
    auto& holder = FullScreen(DrawLayers::Canvas(ui, DrawLayer::WorldLabels), "WorldUi");
    object.AddComponent<UiElement>(holder);
    object.AddComponent<WorldUi>().holder = &holder;
}

void BuildPickupStack(engine::Scene& scene, engine::UiSystem& ui) {
    auto& object = scene.CreateObject("ItemNotificationHolderUi");
    auto& list = DrawLayers::Canvas(ui, DrawLayer::HudNotices).Add<engine::LayoutList>("ItemNotificationHolderUi");
    // Anchor and pivot together pin the list's top right corner 16 units in from the right edge,
    // at 82 % of the height. On a canvas 1000 units high that is 820 units up, and the 400-unit
    // box reaches down to 420.
    list.SetAnchor({1, 0.82f});
    list.rect.pivot = {1, 1};
    list.rect.anchoredPosition = {-16, 0};
    list.SetSize({330, 400});
    list.spacing = 6;
    object.AddComponent<UiElement>(list);
    object.AddComponent<ItemNotificationHolderUi>().holder = &object;
}

void BuildBottomMenu(engine::Scene& scene, engine::UiSystem& ui) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("BottomMenuUi");
    auto& bar = Panel(ui.Root(), "BottomMenu", {560, 128});
    // Anchor and pivot are both at the bottom centre, so the bar stays centred at any width with
    // its lower edge 14 units above the screen's.
    bar.SetAnchor({0.5f, 0});
    bar.rect.pivot = {0.5f, 0};
    bar.rect.anchoredPosition = {0, 14};
    auto& row = bar.Add<engine::LayoutList>("Row", engine::LayoutDirection::Horizontal);
    // The inset of 14 leaves 100 of the bar's 128 units in height, just the size of the icons.
    // Across, four icons and three gaps take 4 x 100 + 3 x 32 = 496 of the 532 left, so a fifth
    // icon needs a wider bar.
    row.Stretch(14);
    row.spacing = 32;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    auto& items = IconButton(row, "items", "backpack", "Items", 100);
    auto& jobs = IconButton(row, "jobs", "scroll", "Jobs", 100);
    auto& build = IconButton(row, "build", "hammer", "Build", 100);
    auto& settings = IconButton(row, "settings", "gear", "Settings", 100);
    // Items, jobs and build get a shortcut here; settings is given none.
    object.AddComponent<ShortcutBinding>(items, Controls::Action::Items);
    object.AddComponent<ShortcutBinding>(jobs, Controls::Action::Jobs);
    object.AddComponent<ShortcutBinding>(build, Controls::Action::Build);
    object.AddComponent<UiElement>(bar);
    auto& menu = object.AddComponent<BottomMenuUi>();
    // The component works through these pointers, so a button added to the row must be handed over
    // here as well as created above.
    menu.rect = &bar;
    menu.items = &items;
    menu.jobs = &jobs;
    menu.build = &build;
    menu.settings = &settings;
    for (engine::Button* b : {&items, &jobs, &build, &settings}) object.AddComponent<GameUi::ReactiveButton>(*b);
}

}  // namespace

// The names are the keys by which templates are asked for, so renaming one means changing its
// callers too. Nothing is built yet: the scene keeps the functions and runs them when a window is
// wanted.
void GameInterface::RegisterTemplates(engine::Scene& scene, const std::string& website) {
    auto& templates = scene.Templates();
    templates.Register("PopupInfoUi", &PopupInfoUi::Build);
    templates.Register("TooltipUi", &TooltipUi::Build);
    templates.Register("TemporaryTextUi", &TemporaryTextUi::Build);
    templates.Register("BlackScreen", &BlackScreen::Build);
    // A template takes just a scene and a parent, so the address travels inside the lambda. It is
    // captured by value because the lambda outlives this call, and with it the reference.
    templates.Register("MenuViewerUi", [website](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return MenuViewerUi::Build(s, parent, website);
    });
    templates.Register("WorldStringUi", &WorldStringUi::Build);
    templates.Register("ControlsUi", &ControlsUi::Build);
    templates.Register("EarlierSavesUi", &EarlierSavesUi::Build);
    templates.Register("AccessibilityUi", &AccessibilityUi::Build);
    templates.Register("WaitingUi", &WaitingUi::Build);
    templates.Register("ItemNotificationUi", &ItemNotificationUi::Build);
}

engine::Object& GameInterface::Build(engine::Scene& scene, const std::string& website) {
    auto& ui = UiOf(scene);
    ui.SetReferenceHeight(UiStyle::kReferenceHeight);
    // Turquoise reads against both the sand panels and the sun-coloured buttons.
    ui.focusColor = {UiStyle::kTurquoise.r, UiStyle::kTurquoise.g, UiStyle::kTurquoise.b, 0.9f};
    // Icons come before BuildBottomMenu, which asks for them by name.
    UiStyle::RegisterIcons(ui.Icons());
    engine::TweenSystem::Of(scene);
    RegisterTemplates(scene, website);

    auto& services = scene.CreateObject("InterfaceServices");
    services.AddComponent<CanvasMenuUi>();
    services.AddComponent<WindowStack>();
    InterfaceScale::Forget();  // a new world reads the player's settings afresh
    // Comes after Forget, so that the scale rule, which asks for the percent when it runs, does
    // not find the value remembered from the previous world.
    InterfaceScale::Apply(ui);
    DrawLayers::ShowHud(ui, true);  // a world reloaded in the middle of a cutscene gets it back
    services.AddComponent<WorldStringCreator>();
    services.AddComponent<WaitingUiCreator>();
    BuildWorldLabelRoot(scene, ui);
    BuildPickupStack(scene, ui);
    BuildBottomMenu(scene, ui);

    auto& factory = scene.CreateObject("UiFactory");
    // The factory's widget covers the whole windows canvas, which gives windows parented to it the
    // full screen to lay themselves out in.
    factory.AddComponent<UiElement>(FullScreen(DrawLayers::Canvas(ui, DrawLayer::Windows), "UiFactory"));
    factory.AddComponent<UiFactory>();
    return factory;
}

}  // namespace quorrin
