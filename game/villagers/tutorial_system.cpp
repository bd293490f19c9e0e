/*
 * Raises the one-off help boxes and holds them back while a window is open. A box passes the seen
 * check, joins the waiting list, is marked in the save and is then offered for showing. What could
 * not be shown at once is tried again on each update, so callers need not retry.
 */
#include "game/villagers/tutorial_system.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/villagers/player_reach.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/popup_info_ui.h"

namespace quorrin {

bool TutorialSystem::IsSeen(const std::string& id) {
    const auto& seen = GameManager::SeenTutorials().elements;
    // An entry may be null, so it is tested before it is read.
    return std::any_of(seen.begin(), seen.end(), [&](const auto& entry) { return entry && *entry == id; });
}

void TutorialSystem::MarkSeen(const std::string& id) {
    if (IsSeen(id)) return;
    SaveManager::Record([&id](GlobalSaveData& record) {
        if (!record.seenTutorials) record.seenTutorials.emplace();
        record.seenTutorials->Add(id);
    });
}

void TutorialSystem::Show(const HelpBoxData* info) {
    if (!info || IsSeen(info->id)) return;
    auto& self = Instance();
    self.waiting_.emplace_back(info->topText, info->infoText, info->bottomText, info->sprite, true, info->shiny, info->pause);
    MarkSeen(info->id);
    self.ShowWaiting();
}

void TutorialSystem::ShowWaiting() {
    if (waiting_.empty() || CanvasMenuUi::AnyWindowOpen()) return;
    // The list is taken over before anything is shown, so a box raised meanwhile lands in the
    // member list and leaves this loop alone. The clear is needed because a moved-from vector has
    // no guaranteed contents.
    const auto boxes = std::move(waiting_);
    waiting_.clear();
    for (const auto& box : boxes) PopupInfoUi::ShowIfAvailable(box);
}

void TutorialSystem::Update() { ShowWaiting(); }

void TutorialSystem::ShowTimeShrines() { Show(Instance().timeShrines); }

void TutorialSystem::ShowCarefulMummies() {
    const HelpBoxData* box = Instance().carefulMummies;
    if (box && !IsSeen(box->id)) Show(box);
}

void TutorialSystem::ShowFriendCombat() {
    const HelpBoxData* box = Instance().friendCombat;
    if (box && !IsSeen(box->id)) Show(box);
}

void TutorialTrigger::Activate() {
    if (previouslyActivated) return;
    previouslyActivated = true;
    TutorialSystem::ShowTimeShrines();
}

void TutorialTrigger::OnTriggerEnter(engine::Object& other) {
    if (PlayerReach::IsPlayer(other)) Activate();
}

}  // namespace quorrin
