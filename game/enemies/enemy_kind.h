#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/data_reader.h"

namespace quorrin {

// What a defeated enemy may leave: gold, or some of a resource.
struct LootEntry {
    std::uint32_t gold = 0;
    std::string resource;
    std::int32_t amount = 0;

    // One drop of a loot list: {"gold": N} or {"resource": NAME, "amount": N}; resource names
    // are checked against `knownResources`.
    static LootEntry Read(const engine::DataNode& node, const std::vector<std::string>& knownResources);
};

// The authored tuning of one kind of ordinary enemy (data/enemies.json).
struct EnemyKind {
    enum class Figure { Scorpion, Mummy, SkeletonArcher, Jackal, Goblin };

    std::string id, displayName;
    Figure figure = Figure::Mummy;
    glm::vec4 colour{1}, accent{1};
    float maxHealth = 20, attackPower = 14;
    float speed = 3, aggroRadius = 8, stoppingDistance = 0.4f;
    bool ranged = false;
    float rangedAttackCooldown = 8;
    float dropChance = 1;
    std::vector<LootEntry> loot;
    float size = 1;                         // scale of the figure
    float bodyRadius = 0.5f, bodyHeight = 1.6f;

    // The scene template of this kind.
    std::string TemplateName() const { return "Enemy_" + id; }

    // One kind's entry, worded as the catalog words its faults.
    static EnemyKind Read(const engine::DataNode& node, const std::vector<std::string>& knownResources);
};

struct EnemyCatalog {
    std::vector<EnemyKind> kinds;
    std::vector<glm::vec3> spawnLocations;

    // Faults throw engine::DataError worded "enemies.json: field: problem". Resource names in the
    // loot are checked against `knownResources`.
    static EnemyCatalog Read(const engine::DataNode& node, const std::vector<std::string>& knownResources);
};

}  // namespace quorrin
