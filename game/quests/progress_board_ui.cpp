/*
 * Builds the village progress window and fills in its two counts. Build creates the widgets with
 * empty labels and stores them in the component; Refresh later writes the numbers from
 * CompanionRoster and BuildingManager into them.
 */
#include "game/quests/progress_board_ui.h"

#include <string>

#include "game/core/companion_roster.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/buildings/building_manager.h"

namespace quorrin {

int ProgressBoardUi::StandingKinds() {
    int owned = 0;
    for (const auto& [data, show] : BuildingManager::Instance().buildingsDictionary)
        if (BuildingManager::BuildingLevel(data->buildingId) > 0) ++owned;
    return owned;
}

void ProgressBoardUi::Refresh() {
    // Each label is checked on its own, so a missing one does not keep the other from being
    // updated.
    if (friendCount) friendCount->SetText("Tobbin Count: " + std::to_string(CompanionRoster::Count()));
    if (buildingsCount)
        buildingsCount->SetText("Buildings: " + std::to_string(StandingKinds()) + "/" +
                                std::to_string(BuildingManager::DifferentBuildings()));
}

engine::Object& ProgressBoardUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("ProgressBoardUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "ProgressBoardUi");
    auto& box = Panel(group, "Panel", {460, 360});
    auto& title = PanelTitle(box, "Your Village", 38, 70, 14);

    // Two rows, each an icon and a label with the same y; the second is 68 lower, from 52 to -16.
    // Move both together.
    auto& heart = Icon(box, "FriendIcon", "heart", 44);
    heart.rect.anchoredPosition = {-150, 52};
    auto& friends = Text(box, "Friends", "", 30, kInk, engine::HorizontalAlign::Left);
    friends.SetSize({300, 50});
    friends.rect.anchoredPosition = {30, 52};
    auto& star = Icon(box, "BuildingIcon", "star", 44);
    star.rect.anchoredPosition = {-150, -16};
    auto& buildings = Text(box, "Buildings", "", 30, kInk, engine::HorizontalAlign::Left);
    buildings.SetSize({300, 50});
    buildings.rect.anchoredPosition = {30, -16};

    auto& close = Button(box, "Close", "Close", {220, 64}, kSandDark);
    close.SetAnchor({0.5f, 0});
    close.rect.anchoredPosition = {0, 52};

    object.AddComponent<UiElement>(group, "ProgressBoardUi");
    auto& board = object.AddComponent<ProgressBoardUi>();
    board.canvas = &group;
    // Refresh skips unset labels silently, so a label not assigned here would just stay blank.
    board.friendCount = &friends;
    board.buildingsCount = &buildings;
    // The lambda refers to the component itself, not to the local name, so it stays usable after
    // Build returns.
    board.closeListener_ = close.onClick.Connect([&board] { board.Close(); });
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

}  // namespace quorrin
