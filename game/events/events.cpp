/*
 * Draws random events on a timer and starts bosses on demand, keeping at most one of each as
 * current. Nothing is drawn until BeginSchedule has set the first test time; from then on Update
 * waits for that time, TestForRandomEvent checks the conditions, and Activate records the event
 * and starts it. The record blocks further draws until EndCurrent or EndBoss clears it and raises
 * OnEnd.
 */
#include "game/events/events.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

void Events::SetUp() {
    // The clock of the random events runs from the start of play, not from the title.
    runStarted_ = GameManager::Instance().onStart.Connect([this] { BeginSchedule(); });
    // Covers a game already initialised at this point. BeginSchedule ignores a second call, so a
    // later start signal does not restart the clock.
    if (GameManager::IsInit()) BeginSchedule();
}

void Events::BeginSchedule() {
    if (scheduled_) return;
    scheduled_ = true;
    nextTest_ = GetScene().Time().game.time + settings.minDelayBetweenSpawns + settings.checkFrequency;
}

void Events::Update() {
    if (!scheduled_ || GetScene().Time().game.time < nextTest_) return;
    TestForRandomEvent();
}

void Events::TestForRandomEvent() {
    const double now = GetScene().Time().game.time;
    // Set before the checks, so a refused test is retried after checkFrequency and not on the next
    // frame. After a draw the long wait is added on top: with a frequency of 10 and a drawn delay
    // of 600, the next test comes at now + 610.
    nextTest_ = now + settings.checkFrequency;
    if (!IsRandomAllowed()) return;
    if (glm::length(PlayerController::Position()) <= settings.minPlayerDistance) return;
    RandomEvent();
    // The long wait runs however soon the event ends.
    nextTest_ += GetScene().GetRandom().Range(settings.minDelayBetweenSpawns, settings.maxDelayBetweenSpawns);
}

bool Events::IsRandomAllowed() {
    const Events& events = Instance();
    if (events.currentBoss_ || events.currentRandom) return false;
    if (CombatTargetSystem::InCombat()) return false;
    return !CanvasMenuUi::IsInUi();
}

void Events::RandomEvent() {
    if (randomEvents.empty()) return;
    const int pick = GetScene().GetRandom().Range(0, static_cast<int>(randomEvents.size()));
    Activate(randomEvents[static_cast<std::size_t>(pick)]);
}

void Events::Activate(const std::shared_ptr<EventData>& event) {
    // Recorded before OnActivated, so an event that ends at once through EndCurrent still has a
    // record to clear, and OnEnd is raised.
    currentRandom = event;
    event->OnActivated();
}

void Events::StartNamed(const std::string& name) {
    Events& events = Instance();
    if (events.currentRandom) throw std::runtime_error("the event " + events.currentRandom->eventName + " is running");
    if (events.currentBoss_) throw std::runtime_error("the boss event " + events.currentBoss_->eventName + " is running");
    std::string known;
    for (const auto& event : events.randomEvents) {
        if (event->eventName == name) return events.Activate(event);
        known += (known.empty() ? "" : ", ") + event->eventName;
    }
    throw std::runtime_error("there is no random event named '" + name + "' (known: " + known + ")");
}

void Events::BossEvent() {
    Events& events = Instance();
    // An empty list has no boss to bring; the arena stays as it is.
    if (events.bossEvents.empty()) return;
    const std::uint32_t bossLevel = GameManager::BossLevel();
    // The level wraps round the list: with three bosses, level 4 picks index 1.
    events.currentBoss_ = events.bossEvents[bossLevel % events.bossEvents.size()];
    events.currentBoss_->OnActivated();
    // Shows the level counted from one; widening before the addition keeps the largest 32-bit
    // level from wrapping to 0.
    UiFactory::CreateTemporaryText("Level " + std::to_string(static_cast<std::uint64_t>(bossLevel) + 1), 4);
    OnBossSpawn.Raise();
}

void Events::WinBoss() {
    // Raised before EndBoss clears the boss, so listeners can still read it through CurrentBoss.
    OnWinBoss.Raise();
    EndBoss();
}

void Events::EndBoss() {
    Instance().currentBoss_.reset();
    OnEnd.Raise();
}

void Events::EndCurrent() {
    Events& events = Instance();
    // A repeated report ends here, so OnEnd is not raised twice for one event.
    if (!events.currentRandom) return;
    events.currentRandom.reset();
    OnEnd.Raise();
}

std::string Events::CurrentName() {
    const Events& events = Instance();
    if (events.currentRandom) return events.currentRandom->eventName;
    if (events.currentBoss_) return events.currentBoss_->eventName;
    return {};
}

double Events::SecondsToNextDraw() {
    const Events& events = Instance();
    if (!events.scheduled_) return events.settings.minDelayBetweenSpawns + events.settings.checkFrequency;
    const double left = events.nextTest_ - events.GetScene().Time().game.time;
    return left > 0 ? left : 0;
}

}  // namespace quorrin
