/*
 * Finds the world position of a quest's next target, seen from a given point. Nearest picks a
 * search by the quest's type, and each search filters its targets and gives nothing when none is
 * left. Enemies, goblins and pickups go through NearestOf; the plot and the arena stone do not
 * depend on the point.
 */
#include "game/quests/quest_waypoints.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/buildings/building_data.h"
#include "game/buildings/building_manager.h"
#include "game/combat/character_stats.h"
#include "game/economy/pickup.h"
#include "game/economy/resource_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/goblin.h"
#include "game/quests/quest_kinds.h"

namespace quorrin {

namespace {

// Height is ignored, so a target up a slope counts by its ground distance: offsets of 3, 50 and 4
// in x, y and z give 5.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The nearest of `candidates` to `from`, by a position each one gives (or not).
template <class T, class Where>
std::optional<glm::vec3> NearestOf(const std::vector<T*>& candidates, const glm::vec3& from, Where where) {
    std::optional<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* candidate : candidates) {
        const std::optional<glm::vec3> at = where(*candidate);
        if (!at) continue;
        const float d = Flat(from, *at);
        // Strictly nearer, so on a tie the earlier candidate stays.
        if (d < bestDistance) bestDistance = d, best = at;
    }
    return best;
}

std::optional<glm::vec3> Quarry(engine::Scene& scene, const KillQuest& quest, const glm::vec3& from) {
    if (!quest.type) return std::nullopt;
    std::optional<glm::vec3> enemy = NearestOf(scene.FindComponents<Enemy>(), from, [&](Enemy& e) -> std::optional<glm::vec3> {
        const auto* combat = e.GetObject().GetComponent<EnemyCombat>();
        if (e.state == Enemy::State::Dead || !combat || !combat->Alive() || e.kindId != quest.type->id ||
            e.GetObject().IsDestroying())
            return std::nullopt;
        return e.GetTransform().Position();
    });
    // The goblin band's fighters are their own kind of creature.
    std::optional<glm::vec3> goblin = NearestOf(scene.FindComponents<GoblinCombat>(), from, [&](GoblinCombat& g) -> std::optional<glm::vec3> {
        if (g.stats.id != quest.type->id || !g.life.Alive() || g.GetObject().IsDestroying()) return std::nullopt;
        return g.GetTransform().Position();
    });
    // With one side empty the other is the answer, empty or not; the comparison below needs both.
    if (!enemy) return goblin;
    if (!goblin) return enemy;
    return Flat(from, *enemy) <= Flat(from, *goblin) ? enemy : goblin;
}

std::optional<glm::vec3> Finds(engine::Scene& scene, const ItemQuest& quest, const glm::vec3& from) {
    if (!quest.required) return std::nullopt;
    return NearestOf(scene.FindComponents<Pickup>(), from, [&](Pickup& pickup) -> std::optional<glm::vec3> {
        // A pickup that is collected, being destroyed or switched off can still turn up in the
        // search, so each of these is tested as well as its kind.
        if (pickup.IsCollected() || pickup.GetObject().IsDestroying() || !pickup.GetObject().ActiveInHierarchy() ||
            pickup.Kind() != quest.required->resourceName)
            return std::nullopt;
        return pickup.GetTransform().Position();
    });
}

// Requirements are taken in order: at level 1 of a wanted 2 the building's plot is the answer, at
// level 2 the search moves on. An unmet requirement with no plot in the list is passed over as
// well.
std::optional<glm::vec3> Plot(const BuildingQuest& quest) {
    for (const auto& requirement : quest.requirements) {
        if (!requirement.data ||
            BuildingManager::BuildingLevel(requirement.data->buildingId) >= static_cast<std::int32_t>(requirement.level))
            continue;
        for (const auto& [data, plot] : BuildingManager::Instance().plots)
            if (data == requirement.data && plot) return plot->GetTransform().Position();
    }
    return std::nullopt;
}

std::optional<glm::vec3> Arena(engine::Scene& scene) {
    // An inactive stone counts as no stone.
    if (engine::Object* stone = scene.FindObject("ArenaStone"); stone && stone->ActiveInHierarchy())
        return stone->GetTransform().Position();
    return std::nullopt;
}

}  // namespace

std::optional<glm::vec3> QuestWaypoints::Nearest(engine::Scene& scene, const QuestData& quest, const glm::vec3& from) {
    // Comes first, because the searches do not ask whether the quest is done: a fulfilled kill
    // quest would still point at the next living enemy.
    if (quest.IsFulfilled()) return std::nullopt;
    if (const auto* kill = dynamic_cast<const KillQuest*>(&quest)) return Quarry(scene, *kill, from);
    if (const auto* item = dynamic_cast<const ItemQuest*>(&quest)) return Finds(scene, *item, from);
    if (const auto* building = dynamic_cast<const BuildingQuest*>(&quest)) return Plot(*building);
    if (dynamic_cast<const BossQuest*>(&quest)) return Arena(scene);
    return std::nullopt;
}

}  // namespace quorrin
