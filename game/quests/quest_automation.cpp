#include "game/quests/quest_automation.h"

#include <limits>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/quests/quest_kinds.h"
#include "game/quests/quest_manager.h"
#include "game/quests/quest_stats_manager.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_automation.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_controller.h"
#include "game/core/game_scene.h"
#include "game/core/script_frames.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_automation.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/goblin.h"
#include "game/ui/canvas_menu_ui.h"

namespace quorrin {

namespace {

// The kinds the active kill quests still ask for: one already done wants no more.
std::string& OnlyKind() {
    static std::string kind;  // a hunt for one kind alone; empty: every kind still asked
    return kind;
}

std::set<std::string> WantedKinds() {
    std::set<std::string> kinds;
    for (const QuestData* quest : QuestManager::ActiveQuests())
        if (const auto* kill = dynamic_cast<const KillQuest*>(quest); kill && kill->type && !kill->IsFulfilled() &&
                                                                       (OnlyKind().empty() || OnlyKind() == kill->type->id))
            kinds.insert(kill->type->id);
    return kinds;
}

bool AnyKillQuest() {
    for (const QuestData* quest : QuestManager::ActiveQuests())
        if (dynamic_cast<const KillQuest*>(quest)) return true;
    return false;
}

// The living creatures of the wanted kinds: the desert's enemies and the goblin band's fighters.
std::vector<engine::Object*> Quarry(engine::Scene& scene) {
    const std::set<std::string> kinds = WantedKinds();
    std::vector<engine::Object*> wanted;
    for (Enemy* enemy : scene.FindComponents<Enemy>()) {
        const auto* combat = enemy->GetObject().GetComponent<EnemyCombat>();
        if (enemy->state != Enemy::State::Dead && combat && combat->Alive() && kinds.count(enemy->kindId))
            wanted.push_back(&enemy->GetObject());
    }
    for (GoblinCombat* goblin : scene.FindComponents<GoblinCombat>())
        if (goblin->life.Alive() && !goblin->GetObject().IsDestroying() && kinds.count(goblin->stats.id))
            wanted.push_back(&goblin->GetObject());
    return wanted;
}

std::uint64_t WantedKills(const std::set<std::string>& kinds) {
    std::uint64_t kills = 0;
    for (const std::string& kind : kinds) kills += QuestStatsManager::Count(kind);
    return kills;
}

constexpr int kReadingFrames = 40;  // a window pops in before it is read and closed

// True while a window is up: it is read for a moment, then closed with Escape.
bool AnswerWindow(engine::Input& input, int& shownFor) {
    if (!CanvasMenuUi::AnyOpen()) {
        shownFor = 0;
        return false;
    }
    ++shownFor;
    if (shownFor == kReadingFrames) input.PressKey(engine::Key::Escape);
    if (shownFor == kReadingFrames + 1) {
        input.ReleaseKey(engine::Key::Escape);
        shownFor = 0;
    }
    return true;
}

}  // namespace

engine::Object* QuestAutomation::NearestQuarry(engine::Scene& scene) {
    const glm::vec3 from = PlayerController::Position();
    engine::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Object* creature : Quarry(scene)) {
        const float d = glm::distance(from, creature->GetTransform().Position());
        if (d < best) best = d, nearest = creature;
    }
    return nearest;
}

engine::StateValue QuestAutomation::QuarryCount() {
    if (!GameScene::HasCurrent()) return 0;
    return static_cast<int>(Quarry(GameScene::Current()).size());
}

void QuestAutomation::Dismiss(engine::Scene& scene) {
    auto& input = scene.GetInput();
    int reading = 0;
    // A window may bring up the next (a popup chain): a few seconds of reading at most.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        if (!AnswerWindow(input, reading)) {
            // Closing fades take a moment; a window that appears in it is answered too.
            for (int settle = 0; settle < 40 && !CanvasMenuUi::AnyOpen(); ++settle) ScriptFrames::Run(scene);
            if (!CanvasMenuUi::AnyOpen()) return;
            continue;
        }
        ScriptFrames::Run(scene);
    }
    throw std::runtime_error("dismiss: the windows kept coming for ten seconds");
}

void QuestAutomation::Hunt(engine::Scene& scene, const std::string& kind) {
    OnlyKind() = kind;
    struct Reset {
        ~Reset() { OnlyKind().clear(); }
    } reset;
    Hunt(scene);
}

void QuestAutomation::Hunt(engine::Scene& scene) {
    CombatAutomation::Player();
    const std::set<std::string> kinds = WantedKinds();
    if (!AnyKillQuest()) throw std::runtime_error("no active quest asks for a kill");
    if (kinds.empty()) return;  // every kill quest is done: nothing left to hunt
    const std::uint64_t before = WantedKills(kinds);
    const double start = scene.Time().game.time;
    int frames = static_cast<int>(kPatience * 60) + 60;  // game time may stand still
    int reading = 0;
    auto& input = scene.GetInput();
    while (WantedKills(kinds) <= before) {
        if (scene.Time().game.time - start > kPatience || --frames < 0)
            throw std::runtime_error("nothing an active kill quest wants fell within " +
                                     std::to_string(static_cast<int>(kPatience)) + " game seconds");
        if (AnswerWindow(input, reading)) {
            ScriptFrames::Run(scene);
            continue;
        }
        // With none of the wanted kinds about, the desert is full of others: fighting them
        // makes room for new ones to come, as a player finds out.
        const engine::Object* quarry = NearestQuarry(scene);
        const char* place = "quarry";
        if (!quarry) quarry = EnemyAutomation::NearestLiving(scene), place = "enemy";
        const float distance =
            quarry ? glm::distance(quarry->GetTransform().Position(), PlayerController::Position()) : 0.f;
        const bool far = quarry && distance > CombatAutomation::kArrivalDistance + 1;
        // Standing still is how the spells fly; walk only when nothing is being fought, or when
        // what is fought stays beyond the spells' reach (a goblin held at the safe area's edge).
        const bool outOfReach = distance > CombatTargetSystem::MaxTargetDistance - 1;
        if (far && (!CombatTargetSystem::InCombat() || outOfReach)) {
            // A walk that runs into something tries again from where it stopped, as long as
            // the hunt's own patience lasts.
            try {
                CombatAutomation::Goto(scene, place);
            } catch (const std::runtime_error& e) {
                if (!PlayerController::Exists()) throw;
                engine::DevLog("hunt: ", e.what(), "; trying again");
            }
            continue;
        }
        ScriptFrames::Run(scene);
    }
    // A window the last fight left up (a board walked onto, a found piece) is read and closed
    // too, so the hunt hands the next command an open world.
    for (int left = 4 * kReadingFrames; left > 0 && AnswerWindow(input, reading); --left) ScriptFrames::Run(scene);
}

}  // namespace quorrin
