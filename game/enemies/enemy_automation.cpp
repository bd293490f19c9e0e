/*
 * Lets a script read the fight as plain data and act on it through text commands. The enemy list
 * walks the current scene and leaves out the dead; goblins carry their own component, so a second
 * pass gathers them. The commands split their argument text into words and throw a runtime_error
 * that names the bad input or the expected form.
 */
#include "game/enemies/enemy_automation.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "game/combat/combat_automation.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/enemies/enemy.h"
#include "game/core/keep_out_zone.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/goblin.h"

namespace quorrin {

namespace {
// The state and the health must both say alive, and an enemy without EnemyCombat counts as not
// living, which is why Enemies can read its health without a null check.
bool Living(const Enemy& enemy) {
    const auto* combat = enemy.GetObject().GetComponent<EnemyCombat>();
    return enemy.state != Enemy::State::Dead && combat && combat->Alive();
}

// A plain decimal amount of damage, 0 or more.
float Amount(const std::string& text) {
    // Digits with at most one point pass, so "2.5", ".5" and "7" are accepted, while "-1", "1e3"
    // and a lone "." become NAN and are refused below.
    bool digits = false, point = false, plain = !text.empty();
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            plain = false;
    }
    const double v = plain && digits ? std::strtod(text.c_str(), nullptr) : NAN;
    if (!std::isfinite(v) || v > 1e9) throw std::runtime_error("hurt: the damage must be a plain number, not '" + text + "'");
    return static_cast<float>(v);
}
}  // namespace

engine::StateValue EnemyAutomation::Enemies() {
    engine::StateValue list = engine::StateValue::Array();
    if (!GameScene::HasCurrent()) return list;
    for (Enemy* enemy : GameScene::Current().FindComponents<Enemy>()) {
        if (!Living(*enemy)) continue;
        engine::StateValue e = engine::StateValue::Object();
        const glm::vec3 at = enemy->GetTransform().Position();
        e["name"] = enemy->GetObject().Name();
        e["kind"] = enemy->kindId;
        e["health"] = enemy->GetObject().GetComponent<EnemyCombat>()->life.Current();
        e["x"] = at.x;
        e["z"] = at.z;
        e["aggressive"] = enemy->state == Enemy::State::Aggressive;
        list.Push(std::move(e));
    }
    for (Goblin* goblin : GameScene::Current().FindComponents<Goblin>()) {
        if (goblin->state == Goblin::State::Dead) continue;
        const auto* combat = goblin->GetObject().GetComponent<GoblinCombat>();
        engine::StateValue e = engine::StateValue::Object();
        const glm::vec3 at = goblin->GetTransform().Position();
        e["name"] = goblin->GetObject().Name();
        // A goblin without GoblinCombat stays in the list with a health of 0.
        e["kind"] = combat ? combat->stats.id : std::string();
        e["health"] = combat ? combat->life.Current() : 0.f;
        e["x"] = at.x;
        e["z"] = at.z;
        e["aggressive"] = true;
        list.Push(std::move(e));
    }
    return list;
}

engine::StateValue EnemyAutomation::Kills() {
    engine::StateValue kills = engine::StateValue::Object();
    for (const auto& [kind, count] : EnemyCombat::Kills()) kills[kind] = count;
    return kills;
}

engine::Object* EnemyAutomation::NearestLiving(engine::Scene& scene) {
    const glm::vec3 from = PlayerController::Position();
    engine::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Enemy* enemy : scene.FindComponents<Enemy>()) {
        if (!Living(*enemy)) continue;
        const float d = glm::distance(from, enemy->GetTransform().Position());
        // The strict comparison keeps the first of two equally near enemies; with none living the
        // result stays null.
        if (d < best) best = d, nearest = &enemy->GetObject();
    }
    return nearest;
}

void EnemyAutomation::Hurt(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string who, amount, extra;
    words >> who >> amount >> extra;
    // The third word is read just to catch surplus input: "player 5 now" is refused.
    if (who != "player" || amount.empty() || !extra.empty()) throw std::runtime_error("hurt needs: hurt player N");
    CombatAutomation::Player();
    PlayerCombat::Instance().Damage(Amount(amount), false);
}

void EnemyAutomation::Spawn(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string kind, distanceText, extra;
    words >> kind >> distanceText >> extra;
    if (kind.empty() || !extra.empty()) throw std::runtime_error("spawn needs: spawn KIND [DISTANCE]");
    CombatAutomation::Player();
    float distance = 12;
    try {
        if (!distanceText.empty()) distance = Amount(distanceText);
    } catch (const std::runtime_error&) {
        // Amount words its message for hurt, so it is replaced with one about the distance.
        throw std::runtime_error("spawn: the distance must be a plain number, not '" + distanceText + "'");
    }
    const glm::vec3 player = PlayerController::Position();
    // Away gives a point, so subtracting the player leaves an offset that the distance then
    // multiplies. Without an active zone it is one unit along x: a player at x 3, z 4 and the
    // default 12 give x 15, z 4, at height 0.
    const glm::vec3 away = KeepOutZone::Active() ? KeepOutZone::Away(player, 1) - player : glm::vec3(1, 0, 0);
    const glm::vec3 at{player.x + away.x * distance, 0, player.z + away.z * distance};
    if (!EnemySpawner::SpawnKind(kind, at)) throw std::runtime_error("spawn: there is no enemy kind '" + kind + "'");
}

}  // namespace quorrin
