/*
 * Celebrates a building by turning a virtual camera on it and laying a panel with its name and
 * description over the view. The panel's Start stops the player and hides the bottom menu and HUD;
 * Response undoes this, switches the camera off and destroys the screen. The camera is switched on
 * separately, through ShowBuildingCam, though it is the panel that ends it. The done_ flag links
 * Response and OnDestroy, so that the HUD is brought back once whichever way the panel goes.
 */
#include "game/buildings/building_cutscene_ui.h"

#include "engine/core/scene.h"
#include "game/combat/player_controller.h"
#include "engine/ui/ui_system.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/draw_layers.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/buildings/building_data.h"

namespace quorrin {

// ---- camera ----

// A three-quarter view from in front of the building (its +z), a little above it.
void CutsceneCamera::ShowBuildingCam(engine::Object& target) {
    auto& self = Instance();
    if (!self.buildingCam) return;
    const glm::quat turn = target.GetTransform().Rotation();
    const glm::vec3 front = turn * glm::vec3(0, 0, 1), side = turn * glm::vec3(1, 0, 0);
    auto& cam = *self.buildingCam;
    cam.follow = &target;
    cam.lookAt = &target;
    // Front and side turn with the building, while the lift stays along world y. An unturned
    // building gives (5, 7.5, 12); one turned 90 degrees about y gives (12, 7.5, -5), the same
    // view of its front.
    cam.followOffset = front * 12.f + side * 5.f + glm::vec3(0, 7.5f, 0);
    cam.Activate();
}

void CutsceneCamera::HideBuildingCam() {
    auto& self = Instance();
    if (self.buildingCam) self.buildingCam->Deactivate();
}

bool CutsceneCamera::IsShowing() { return Instance().buildingCam && Instance().buildingCam->IsLive(); }

engine::Object& CutsceneCamera::Build(engine::Scene& scene) {
    auto& object = scene.CreateObject("BuildingCamera");
    auto& cam = object.AddComponent<engine::VirtualCamera>();
    cam.priority = Priority;
    cam.fieldOfView = 45;
    // Its priority beats the game camera's, so it starts disabled and waits for ShowBuildingCam to
    // activate it.
    cam.SetEnabled(false);
    object.AddComponent<CutsceneCamera>().buildingCam = &cam;
    return object;
}

// ---- panel ----

void BuildingCutsceneUi::Start() {
    if (continueButton) continueListener_ = continueButton->onClick.Connect([this] { Response(); });
    PlayerController::Instance().SetAllowMovement(false);
    // The whole HUD stands aside for the building, buttons that come and go (Dismount) too.
    BottomMenuUi::Hide(false);
    DrawLayers::ShowHud(UiOf(GetScene()), false);
    if (group) {
        // It waits for the building to rise before it asks to carry on.
        group->alpha = 0;
        // Alpha 0 only hides the panel; without this the unseen button could be pressed during the
        // wait. Input opens when the fade ends, at 2.2 + 0.4 = 2.6 after the start.
        group->interactable = false;
        auto* shown = group.Get();
        UiTween::Fade(*group, 1, 0.4f).SetDelay(2.2f).OnComplete([shown] { shown->interactable = true; });
    }
}

void BuildingCutsceneUi::SetInfo(const BuildingData& data) {
    if (nameText) nameText->SetText(data.displayName);
    if (infoText) infoText->SetText(data.description);
}

void BuildingCutsceneUi::Response() {
    if (done_) return;
    // Set before the screen is destroyed, so that a second press does nothing and OnDestroy leaves
    // the HUD alone.
    done_ = true;
    CutsceneCamera::HideBuildingCam();
    // As far as the interface allows: a popup still up keeps the player where he stands.
    PlayerController::Instance().AllowMovementByUi();
    BringHudBack();
    BottomMenuUi::Show();
    UiElement::DestroyScreen(GetObject());
}

// Covers a panel that is destroyed without Response having run, which would otherwise leave the
// HUD hidden.
void BuildingCutsceneUi::OnDestroy() {
    if (!done_) BringHudBack();
}

void BuildingCutsceneUi::BringHudBack() {
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) DrawLayers::ShowHud(*ui, true);
}

engine::Object& BuildingCutsceneUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("BuildingCutsceneUi", parent);
    auto& group = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("BuildingCutsceneUi");
    group.Stretch();
    auto& box = Panel(group, "Panel", {760, 210});
    box.SetAnchor({0.5f, 0});
    box.rect.pivot = {0.5f, 0};
    box.rect.anchoredPosition = {0, 26};
    auto& ribbon = box.Add<engine::Image>("Ribbon");
    ribbon.SetAnchor({0.5f, 1});
    ribbon.SetSize({300, 44});
    ribbon.color = kTerracotta;
    ribbon.cornerRadius = 22;
    auto& cheer = Text(ribbon, "Cheer", "Your village grows!", 24, kCream);
    cheer.bold = true;
    cheer.Stretch(4);
    auto& name = Text(box, "Name", "", 40, kTerracotta, engine::HorizontalAlign::Left);
    name.bold = true;
    name.SetAnchors({0, 1}, {1, 1});
    name.rect.pivot = {0.5f, 1};
    // The anchors span the panel's width, so the size is a difference: 760 - 300 = 460. Shifted by
    // -110, the name runs from x 40 to 500, clear of the button, which starts at 760 - 28 - 210 =
    // 522.
    name.SetSize({-300, 56});
    name.rect.anchoredPosition = {-110, -28};
    name.autoSize = true;
    name.wordWrap = false;
    auto& info = Text(box, "Info", "", 23, kInk, engine::HorizontalAlign::Left);
    info.SetAnchors({0, 0}, {1, 1});
    // The height is 210 - 100 = 110, centred 36 below the middle: 14 to 124 from the panel's
    // bottom, just under the name, which ends at 126.
    info.SetSize({-300, -100});
    info.rect.anchoredPosition = {-110, -36};
    info.autoSize = true;
    auto& next = Button(box, "Continue", "Continue", {210, 72});
    next.SetAnchor({1, 0.5f});
    next.rect.pivot = {1, 0.5f};
    next.rect.anchoredPosition = {-28, -6};

    object.AddComponent<UiElement>(group, "BuildingCutsceneUi");
    auto& panel = object.AddComponent<BuildingCutsceneUi>();
    panel.group = &group;
    panel.continueButton = &next;
    panel.nameText = &name;
    panel.infoText = &info;
    object.AddComponent<GameUi::ReactiveButton>(next);
    return object;
}

}  // namespace quorrin
