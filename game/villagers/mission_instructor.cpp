#include "game/villagers/mission_instructor.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/core/save_manager.h"
#include "game/economy/resource_inventory.h"
#include "game/effects/particle_creator.h"
#include "game/villagers/dialogue_manager.h"
#include "game/villagers/mission_generator.h"
#include "game/villagers/player_reach.h"
#include "game/villagers/tutorial_system.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

void MissionInstructor::Start() {
    loadedAt_ = GetScene().Time().game.time;
    response_ = dialogueFinished_.Connect([this] { Response(); });
    introducedSelf = dialogue && TutorialSystem::IsSeen(dialogue->dialogueId);
    happyListener_ = MissionGenerator::Instance().onComplete.Connect([] { Happy(); });
    // The sign is built up and pulsing; the first late update takes it down unless a job can be
    // delivered.
    notificationShown_ = true;
}

void MissionInstructor::OnDestroy() { response_.Disconnect(); }

// The sign above the board keeper is up exactly while a job can be delivered: checked every
// frame, as the Jobs badge is, so spending or a redraw never leaves it stale.
void MissionInstructor::LateUpdate() {
    Refresh();
    auto* marker = notification.Get();
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    auto* element = marker ? marker->GetObject().GetComponent<UiElement>() : nullptr;
    if (!ui || !element || !element->Root()) return;
    const glm::vec3 above = GetTransform().Position() + glm::vec3(0, NotificationHeight, 0);
    element->Root()->SetActive(ui->PlaceAtWorldPoint(*element->Root(), above));
}

void MissionInstructor::Refresh() { ShowNotification(MissionGenerator::AnyCompletable()); }

void MissionInstructor::ShowNotification(bool shown) {
    if (shown == notificationShown_) return;
    notificationShown_ = shown;
    if (auto* marker = notification.Get()) shown ? marker->Show() : marker->Hide();
}

void MissionInstructor::OnTriggerEnter(engine::Object& other) {
    if (PlayerReach::IsPlayer(other)) Wave();
}

void MissionInstructor::Wave() {
    const float now = static_cast<float>(GetScene().Time().game.time - loadedAt_);
    if (now - lastWaveTime_ < MinWaveInterval) return;
    lastWaveTime_ = now;
    ++waves_;
    if (anim) anim->SetTrigger(WaveId);
    ParticleCreator::Hearts(GetTransform().Position() + glm::vec3(0, 1, 0), 2);
    PlayUiSound(GetScene(), "chime", 0.25f);
}

void MissionInstructor::Clicked() {
    if (CanvasMenuUi::IsInUi() || DialogueManager::InDialogue()) return;
    if (!PlayerClose()) return SayComeCloser();
    // The seen list arrives with the launch load, after this villager started.
    if (dialogue && TutorialSystem::IsSeen(dialogue->dialogueId)) introducedSelf = true;
    if (introducedSelf) {
        Response();
        return;
    }
    Npc::Clicked();
    if (dialogue) TutorialSystem::MarkSeen(dialogue->dialogueId);
    if (!listenerAdded) {
        managerListener_ = DialogueManager::Instance().dialogueFinished.Connect([this] { dialogueFinished_.Raise(); });
        listenerAdded = true;
    }
}

// Opens the board; once introduced, every tap does so straight away.
void MissionInstructor::Response() {
    UiFactory::JobBoard();
    introducedSelf = true;
    managerListener_.Disconnect();
    response_.Disconnect();
}

void MissionInstructor::Happy() {
    auto* instructor = GameScene::Current().FindComponent<MissionInstructor>();
    if (!instructor) return;
    if (instructor->anim) instructor->anim->SetTrigger(SpinId);
    ParticleCreator::Hearts(instructor->GetTransform().Position(), 2);
}

}  // namespace quorrin
