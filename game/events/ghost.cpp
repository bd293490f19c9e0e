/*
 * Lets a ghost wander, talk when clicked and hand over a gift after the talk. A ghost whose name
 * is not yet among the seen tutorials marks it and stays put; an already seen one starts
 * WanderRoutine. Clicked plays a random dialogue whose end calls GiveItemGift, and givenGiftToday_
 * then blocks both.
 */
#include "game/events/ghost.h"

#include "engine/core/scene.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/events/moon_owl.h"
#include "game/villagers/dialogue_manager.h"
#include "game/villagers/tutorial_system.h"

namespace quorrin {

namespace {
bool Seen(const std::string& name) {
    for (const auto& entry : GameManager::SeenTutorials().elements)
        if (entry && *entry == name) return true;
    return false;
}
}  // namespace

void Ghost::Start() {
    const std::string& name = GetObject().Name();
    if (Seen(name)) {
        StartRoutine(WanderRoutine());
        return;
    }
    TutorialSystem::MarkSeen(name);
}

engine::Routine Ghost::WanderRoutine() {
    for (;;) {
        const glm::vec3 point = RandomNavSphere(GetTransform().Position(), WanderDistance, -1);
        if (agent) agent->SetDestination(point);
        // The next point is chosen after 5 to 7 seconds, whether or not the last one was reached.
        co_await engine::WaitForSeconds(GetScene().GetRandom().Range(5.f, 7.f));
    }
}

void Ghost::Clicked() {
    if (givenGiftToday_ || dialogues.empty() || !PlayerClose() || DialogueManager::InDialogue()) return;
    const auto pick = static_cast<std::size_t>(GetScene().GetRandom().Range(0, static_cast<int>(dialogues.size())));
    auto& manager = DialogueManager::Instance();
    manager.LoadDialogueScene(*dialogues[pick]);
    manager.EnterDialogue();
    response_ = manager.dialogueFinished.Connect([this] { GiveItemGift(); });
}

void Ghost::GiveItemGift() {
    if (givenGiftToday_ || itemGifts.empty()) return;
    givenGiftToday_ = true;
    if (agent) agent->SetStopped(true);
    // Ends WanderRoutine, which would otherwise go on setting destinations for the stopped agent.
    StopAllRoutines();
    EventGift::Give(*this, itemGifts);
}

}  // namespace quorrin
