/*
 * Runs the moon owl's visit from waiting to farewell, and the gift giving it shares with the
 * ghost. The spawner's loop waits until the player is far enough out and free, then places an owl;
 * a tap on it starts its talk, and the end of that talk leads through GiveItemGift to
 * EventGift::Give, which ends the event.
 */
#include "game/events/moon_owl.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_controller.h"
#include "game/villagers/npc.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/events/events.h"
#include "game/villagers/dialogue_manager.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

void EventGift::Give(Npc& giver, const std::vector<std::string>& gifts) {
    if (gifts.empty()) return;
    engine::Scene& scene = giver.GetScene();
    // The index is drawn from 0 up to the list's size, with the size itself left out.
    const std::string& name =
        gifts[static_cast<std::size_t>(scene.GetRandom().Range(0, static_cast<int>(gifts.size())))];
    const ResourceData* gift = ResourceLookup::GetResourceData(name);
    ResourceInventory::Add(ResourceStruct(name), 1);
    PopupInfoUi::ShowItemPopup(name, gift ? gift->sprite : "star");
    ParticleCreator::Nova(giver.GetTransform().Position());
    AudioCreator::CreateTemporarySound("chime", 0.5f);
    Events::EndCurrent();
    engine::Tweens::Scale(giver.GetObject(), 0.f, LeaveDuration).SetEase(engine::Ease::InCubic);
    // Destruction waits as long as the shrinking takes, so the giver is seen to vanish.
    scene.Destroy(giver.GetObject(), LeaveDuration);
}

void MoonOwl::Clicked() {
    if (givenGiftToday_) return;
    dialogue = giveGift;
    const bool wasTalking = DialogueManager::InDialogue();
    Npc::Clicked();
    // Only the owl's own talk brings the gift: a tap from afar must not leave the gift waiting on
    // whatever talk ends next, far off in the village.
    if (wasTalking || !DialogueManager::InDialogue()) return;
    response_ = DialogueManager::Instance().dialogueFinished.Connect([this] { GiveItemGift(); });
}

void MoonOwl::GiveItemGift() {
    if (givenGiftToday_ || itemGifts.empty()) return;
    // Set before the gift is given: the owl stays for another quarter second, and a tap in that
    // time must not bring a second gift.
    givenGiftToday_ = true;
    EventGift::Give(*this, itemGifts);
}

void MoonOwlSpawner::StartSpawnLoop() {
    // A second call while the loop still waits changes nothing, so two loops never run side by
    // side.
    if (loop_ && GetScene().RoutineRunning(loop_)) return;
    loop_ = StartRoutine(SpawnLoop());
}

engine::Routine MoonOwlSpawner::SpawnLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(CheckFrequency);
        // An owl already about: it is the one that ends the event.
        if (GetScene().FindComponent<MoonOwl>()) co_return;
        // A fight or an open menu only puts the arrival off: the event must not hang unfinished.
        if (CombatTargetSystem::InCombat() || CanvasMenuUi::IsInUi()) continue;
        // The distance is taken from the world's origin, not from a perch; at exactly 25 the loop
        // keeps waiting.
        if (glm::length(PlayerController::Position()) <= MinPlayerDistance) continue;
        Spawn();
        co_return;
    }
}

void MoonOwlSpawner::Spawn() {
    if (possibleSpawnPositions.empty()) return;
    engine::Scene& scene = GetScene();
    const int pick = scene.GetRandom().Range(0, static_cast<int>(possibleSpawnPositions.size()));
    engine::Object& owl = scene.Templates().Get(owlPrefab)(scene, nullptr);
    owl.GetTransform().localPosition = possibleSpawnPositions[static_cast<std::size_t>(pick)];
    PopupInfoUi::ShowIfAvailable(PopupData("Special Event", "The mysterious moon owl has appeared, go find it!", "Go!",
                                           moonOwlSprite, true, true, true));
}

}  // namespace quorrin
