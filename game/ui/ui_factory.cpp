/*
 * Opens screens from named templates: each opening call fills a Request and hands it to Create,
 * which applies the guards, instantiates the template and puts the result on its draw layer. Some
 * calls then go on with the new screen, through Pass for an argument, OpenScreen for an opening
 * step, or a setter on its component. Create answers null for a refusal, so those steps accept
 * null and the request is dropped without a report.
 */
#include "game/ui/ui_factory.h"

#include "engine/ui/label.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/draw_layers.h"
#include "game/ui/motion.h"
#include "game/ui/notifications.h"
#include "game/ui/tooltip_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/world_labels.h"

namespace quorrin {

// Compares the name stored in the UiElement, not the template's name. A screen that is fading out
// after MarkClosing does not count, so the single-copy guard lets a new one open beside it.
bool UiFactory::IsScreenUp(const std::string& screenClass) {
    for (auto* element : GameScene::Current().FindComponents<UiElement>())
        if (element->ScreenName() == screenClass && !element->IsClosed() && !element->GetObject().IsDestroying())
            return true;
    return false;
}

// All three checks come before Instantiate, so a refusal leaves no half-made screen behind.
// Callers cannot tell a guard's refusal from a template that is not registered: both are null.
engine::Object* UiFactory::Create(const Request& request) {
    auto& self = Instance();
    auto& scene = self.GetScene();
    if (request.menuGuard && CanvasMenuUi::AnyOpen()) return nullptr;
    if (request.singleCopy && IsScreenUp(request.screenClass)) return nullptr;
    if (!scene.Templates().Has(*request.templateName)) return nullptr;
    auto& screen = scene.Instantiate(*request.templateName, request.parent ? request.parent : &self.GetObject());
    // The layer follows the class name in the request, so pointing a prefab string at another
    // template keeps the layer.
    DrawLayers::Place(screen, DrawLayers::OfScreen(request.screenClass));
    return &screen;
}

// `Arg` must match the receiver's type exactly, const included: the cutscene is found through
// UiArgument<const BuildingData>, and a screen deriving from UiArgument<BuildingData> would
// receive nothing.
template <class Arg>
void UiFactory::Pass(engine::Object* screen, Arg& argument) {
    if (!screen) return;
    for (auto* receiver : screen->GetComponents<UiArgument<Arg>>()) receiver->Receive(argument);
}

void UiFactory::OpenScreen(engine::Object* screen) {
    if (!screen) return;
    for (auto* openable : screen->GetComponents<UiOpenable>()) openable->Open();
}

void UiFactory::Start() { CreateTitleScreen(); }

void UiFactory::CreateTitleScreen() { Create({&titleScreenPrefab, "TitleScreenUi"}); }

// The third value of the request is the menu guard; the single-copy guard stays on by default. A
// call while a menu is open or the shop is already up does nothing.
void UiFactory::CreateWizardShop() { OpenScreen(Create({&Instance().wizardShopPrefab, "WizardShopUi", true})); }

void UiFactory::CreateArchitect() { OpenScreen(Create({&Instance().architectPrefab, "ArchitectUi", true})); }

// The single-copy guard applies here: while one tooltip is up, another call changes neither its
// text nor its position.
void UiFactory::CreateTooltip(const std::string& displayText, const glm::vec3& position) {
    if (auto* screen = Create({&Instance().tooltipPrefab, "TooltipUi"}))
        if (auto* tooltip = screen->GetComponent<TooltipUi>()) tooltip->Set(displayText, position);
}

void UiFactory::CreateCutscene(const BuildingData& buildingData) {
    Pass<const BuildingData>(Create({&Instance().cutscenePrefab, "BuildingCutsceneUi"}), buildingData);
}

void UiFactory::CreateCactusGod() { Create({&Instance().cactusGodPrefab, "CactusGodUi", true}); }

void UiFactory::CreateShop() { Create({&Instance().itemShop, "ShopUi", true}); }

void UiFactory::Popup() { Create({&Instance().popup, "PopupInfoUi"}); }

void UiFactory::MiniBoss(const std::string& name) {
    Pass<const std::string>(Create({&Instance().miniBossPrefab, "MiniBossUi"}), name);
}

void UiFactory::WorldString(engine::Object& target, const std::string& newName) {
    // Both guards are off, so many labels can be up together. A second call for the same target
    // adds another label and does not rename the first.
    if (auto* screen = Create({&Instance().worldString, "WorldStringUi", false, false}))
        if (auto* label = screen->GetComponent<WorldStringUi>()) {
            label->SetTarget(&target);
            label->SetText(newName);
        }
}

void UiFactory::CamelNameUi(Camel& camel) { Pass<Camel>(Create({&Instance().camelName, "CamelNameUi", true}), camel); }

void UiFactory::BlackScreen(float duration) {
    if (auto* screen = Create({&Instance().blackScreen, "BlackScreen"}))
        if (auto* black = screen->GetComponent<quorrin::BlackScreen>()) black->Show(duration);
}

// The two guards are spelled out with their default values only to reach the parent field. The
// single-copy guard looks at the whole scene, so a second tutorial is refused even under another
// parent.
void UiFactory::Tutorial(engine::Object& parent) { Create({&Instance().tutorial, "TutorialUi", false, true, &parent}); }

void UiFactory::MerchantChoice() { Create({&Instance().merchantChoice, "MerchantChoice", true}); }

void UiFactory::JobBoard() { Create({&Instance().jobBoard, "JobBoardUi", true}); }

void UiFactory::VillageProtectorUi() { Create({&Instance().villageProtector, "VillageProtectorUi", true}); }

void UiFactory::FriendUpgrade(Friend& companion) {
    Pass<Friend>(Create({&Instance().friendUpgrade, "FriendUpgradeUi", true}), companion);
}

void UiFactory::SettingsMenu() { Create({&Instance().settingsMenu, "MenuViewerUi", true}); }

void UiFactory::Controls() { Create({&Instance().controls, "ControlsUi"}); }

void UiFactory::EarlierSaves() { Create({&Instance().earlierSaves, "EarlierSavesUi"}); }

void UiFactory::Accessibility() { Create({&Instance().accessibility, "AccessibilityUi"}); }

void UiFactory::ProgressBoard() { Create({&Instance().progressBoard, "ProgressBoardUi", true}); }

void UiFactory::Inventory() { Create({&Instance().inventory, "InventoryUi", true}); }

void UiFactory::Quests() { Create({&Instance().quests, "QuestScreenUi", true}); }

void UiFactory::TimeShrine() { Create({&Instance().timeShrine, "TimeShrineUi"}); }

void UiFactory::CreateTemporaryText(const std::string& text, float duration) {
    // A new message replaces the old one instead of being refused, which is why the single-copy
    // guard is off below. The old message goes even when the template is missing and no new one
    // appears.
    for (auto* old : Instance().GetScene().FindComponents<TemporaryTextUi>()) UiElement::DestroyScreen(old->GetObject());
    if (auto* screen = Create({&Instance().temporaryTextPrefab, "TemporaryTextUi", false, false}))
        if (auto* message = screen->GetComponent<TemporaryTextUi>()) message->Set(text, duration);
}

}  // namespace quorrin
