/*
 * Keeps a button badge in step with whether BuildingManager finds something that can be built from
 * the current inventory. Item and gold changes call Refresh, which passes the answer on to Show or
 * Hide, so nothing is polled per frame. The shown state is a static flag, while the image belongs
 * to the scene instance and is skipped when its handle is empty.
 */
#include "game/buildings/building_notification_ui.h"

#include "engine/core/scene.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/ui/notifications.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/buildings/building_manager.h"

namespace quorrin {

// A new world starts with its badge hidden, whatever the last one showed.
void BuildingNotificationUi::SetUp() { visible_ = false; }

void BuildingNotificationUi::Start() {
    if (img) img->rect.scale = {0, 0};
    itemListener_ = ResourceInventory::Instance().onItemAdd.Connect([] { Refresh(); });
    goldListener_ = EconomySystem::Instance().onGoldChange.Connect([] { Refresh(); });
}

void BuildingNotificationUi::Refresh() {
    if (BuildingManager::CanSomethingBeBuild(ResourceInventory::Get()))
        Show();
    else
        Hide();
}

void BuildingNotificationUi::Show() {
    // Refresh can run many times while the answer stays yes; this return keeps a bouncing badge
    // from being started again.
    if (visible_) return;
    if (auto& badge = Instance().img) MiniNotificationUi::StartBouncing(*badge);
    visible_ = true;
}

void BuildingNotificationUi::Hide() {
    if (auto& badge = Instance().img) MiniNotificationUi::Hide(*badge);
    visible_ = false;
}

engine::Object& BuildingNotificationUi::Build(engine::Scene& scene, engine::Widget& button) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("BuildingNotificationUi");
    auto& badge = button.Add<engine::Image>("BuildBadge");
    badge.SetAnchor({1, 1});
    badge.rect.anchoredPosition = {-10, -10};
    badge.SetSize({38, 38});
    badge.color = kTerracotta;
    badge.cornerRadius = 19;
    badge.raycastTarget = false;
    auto& ring = badge.Add<engine::Image>("Ring");
    ring.Stretch(3);
    ring.color = {0.92f, 0.30f, 0.20f, 1};
    // The radius follows the inset: 19 for the badge less 3 gives 16, so the two outlines stay
    // concentric.
    ring.cornerRadius = 16;
    ring.raycastTarget = false;
    auto& mark = Text(badge, "Mark", "!", 28, kCream);
    mark.bold = true;
    mark.Stretch();
    badge.rect.scale = {0, 0};
    object.AddComponent<BuildingNotificationUi>().img = &badge;
    return object;
}

}  // namespace quorrin
