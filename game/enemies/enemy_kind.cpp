/*
 * Turns the authored enemy data into checked EnemyKind and EnemyCatalog values. Both public ways
 * of reading a kind go through KindOf, so a kind read alone obeys the same limits as one in the
 * catalog. KindOf in turn hands the figure name to FigureOf and each drop to LootEntry::Read. The
 * first bad value ends the reading with a thrown error, so a caller gets a fully checked result or
 * none.
 */
#include "game/enemies/enemy_kind.h"

#include <algorithm>
#include <set>

namespace quorrin {

namespace {
using engine::DataNode;

EnemyKind::Figure FigureOf(const DataNode& n) {
    const std::string name = n.String();
    if (name == "scorpion") return EnemyKind::Figure::Scorpion;
    if (name == "mummy") return EnemyKind::Figure::Mummy;
    if (name == "skeletonArcher") return EnemyKind::Figure::SkeletonArcher;
    if (name == "jackal") return EnemyKind::Figure::Jackal;
    if (name == "goblin") return EnemyKind::Figure::Goblin;
    // Fail throws, which is why no return follows it. A new figure needs a line above, its
    // enumerator and its name in this message.
    n.Fail("must be scorpion, mummy, skeletonArcher, jackal or goblin, not \"" + name + "\"");
}

}  // namespace

LootEntry LootEntry::Read(const DataNode& n, const std::vector<std::string>& knownResources) {
    LootEntry loot;
    if (n.Has("gold")) {
        loot.gold = n["gold"].Unsigned();
        // Zero is refused because gold 0 is also the default of an entry that holds a resource.
        // {"gold": 50} gives gold 50, an empty resource and amount 0.
        if (loot.gold == 0 || loot.gold > 1000) n["gold"].Fail("must lie between 1 and 1000");
        if (n.Has("resource")) n["resource"].Fail("a loot entry is gold or a resource, not both");
        return loot;
    }
    if (!n.Has("resource")) n.Fail("needs gold or a resource");
    loot.resource = n["resource"].NonEmptyString();
    if (std::find(knownResources.begin(), knownResources.end(), loot.resource) == knownResources.end())
        n["resource"].Fail("there is no resource named \"" + loot.resource + "\"");
    loot.amount = n["amount"].IntBetween(1, 100);
    return loot;
}

namespace {

EnemyKind KindOf(const DataNode& n, const std::vector<std::string>& knownResources) {
    EnemyKind k;
    k.id = n["id"].NonEmptyString();
    k.displayName = n["displayName"].NonEmptyString();
    k.figure = FigureOf(n["figure"]);
    k.colour = n["colour"].Colour();
    k.accent = n["accent"].Colour();
    k.maxHealth = n["maxHealth"].FloatBetween(1, 100000);
    k.attackPower = n["attackPower"].FloatBetween(0, 1000);
    k.speed = n["speed"].FloatBetween(0.5f, 12);
    k.aggroRadius = n["aggroRadius"].FloatBetween(1, 30);
    k.stoppingDistance = n["stoppingDistance"].FloatBetween(0, 3);
    const std::string behaviour = n["attackBehavior"].String();
    if (behaviour != "Melee" && behaviour != "Ranged") n["attackBehavior"].Fail("must be Melee or Ranged");
    k.ranged = behaviour == "Ranged";
    // Optional, unlike the other fields: a kind that leaves it out gets 8, the same as the default
    // in EnemyKind.
    k.rangedAttackCooldown = n.Has("rangedAttackCooldown") ? n["rangedAttackCooldown"].FloatBetween(1.5f, 60) : 8.f;
    k.dropChance = n["dropChance"].FloatBetween(0, 1);
    const DataNode loot = n["loot"];
    for (const DataNode& entry : loot.Items()) k.loot.push_back(LootEntry::Read(entry, knownResources));
    // An empty list passes only with a drop chance of exactly 0, so a kind that can drop something
    // has something to draw from.
    if (k.loot.empty() && k.dropChance > 0) loot.Fail("must hold at least one drop while the drop chance is above 0");
    k.size = n["size"].FloatBetween(0.3f, 4);
    const DataNode body = n["body"];
    k.bodyRadius = body["radius"].FloatBetween(0.1f, 3);
    k.bodyHeight = body["height"].FloatBetween(0.2f, 8);
    // A capsule's two round ends already take up twice the radius: radius 0.5 needs a height of at
    // least 1.0, where the shape is a plain sphere.
    if (k.bodyHeight < 2 * k.bodyRadius) body["height"].Fail("must be at least twice the radius");
    return k;
}

}  // namespace

EnemyKind EnemyKind::Read(const DataNode& node, const std::vector<std::string>& knownResources) {
    return KindOf(node, knownResources);
}

EnemyCatalog EnemyCatalog::Read(const DataNode& node, const std::vector<std::string>& knownResources) {
    EnemyCatalog catalog;
    const DataNode kinds = node["kinds"];
    std::set<std::string> ids;
    for (const DataNode& n : kinds.Items()) {
        EnemyKind kind = KindOf(n, knownResources);
        // The scene template is named after the id, so two kinds with one id would claim the same
        // template name. The check comes before the move below, while kind.id still holds its
        // text.
        if (!ids.insert(kind.id).second) n["id"].Fail("\"" + kind.id + "\" is used by another kind");
        catalog.kinds.push_back(std::move(kind));
    }
    if (catalog.kinds.empty()) kinds.Fail("must hold at least one kind");
    const DataNode points = node["spawnPoints"];
    for (const DataNode& p : points.Items()) {
        if (p.Size() != 2) p.Fail("must be [x, z]");
        // Points are authored on the ground plane, so [12, -5] becomes (12, 0, -5).
        catalog.spawnLocations.push_back({p[0].Float(), 0.f, p[1].Float()});
    }
    if (catalog.spawnLocations.empty()) points.Fail("must hold at least one point");
    return catalog;
}

}  // namespace quorrin
