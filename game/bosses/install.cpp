/*
 * Turns the boss data into things the game can spawn and scripts can drive. Install reads each
 * creature's tuning once and stores it inside a template factory, then sets the event list, builds
 * the arena and creates the two spawner objects. The `boss`, `minions` and `arena` state entries
 * hold no data of their own: they search the scene each time they are asked, so they show the
 * fight as it stands. BossState and HurtBoss look in the same order, a living mini boss first and
 * the battle bugs after it, so the health printed belongs to what a hurt will strike.
 */
#include "game/bosses/install.h"

#include <algorithm>
#include <sstream>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/scene.h"
#include "game/bosses/battle_bugs.h"
#include "game/bosses/boss_events.h"
#include "game/bosses/boss_looks.h"
#include "game/bosses/boss_trigger.h"
#include "game/bosses/mini_boss.h"
#include "game/bosses/summoners.h"
#include "game/combat/combat_automation.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/economy/resource_lookup.h"
#include "game/enemies/enemy_spawner.h"
#include "game/events/events.h"

namespace quorrin::bosses {

namespace {

BossTuning ReadTuning(const engine::DataNode& n, const std::string& id) {
    BossTuning t;
    t.id = id;
    t.displayName = n["displayName"].NonEmptyString();
    t.speed = n["speed"].FloatBetween(0.5f, 12);
    t.size = n["size"].FloatBetween(0.3f, 4);
    // The one optional field: a creature without it keeps the struct's 0.
    if (n.Has("standoff")) t.standoff = n["standoff"].FloatBetween(0, 20);
    return t;
}

using Builder = engine::Object& (*)(engine::Scene&, engine::Object*, const BossTuning&);

// The id does three jobs: key in the data, name of the template and id in the tuning. The factory
// captures tuning and builder by value, since it runs after this call's locals are gone.
void RegisterCreature(engine::Scene& scene, const engine::DataNode& creatures, const std::string& id, Builder build) {
    const BossTuning tuning = ReadTuning(creatures[id], id);
    scene.Templates().Register(id, [tuning, build](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return build(s, parent, tuning);
    });
}

// Reads the lookup afresh at each call, so it lists the resource types known at that moment; types
// added after the loot is read play no part in it.
std::vector<std::string> ResourceNames() {
    std::vector<std::string> names;
    for (const ResourceData* r : ResourceLookup::GetAllTypes()) names.push_back(r->resourceName);
    return names;
}

// A cactus minion drops loot as an ordinary enemy does.
void RegisterMinion(engine::Scene& scene, const engine::DataNode& n) {
    // Done apart from RegisterCreature because the drop chance and loot are set on the finished
    // component, while the builder takes only the tuning.
    const BossTuning tuning = ReadTuning(n, "CactusMinion");
    const float dropChance = n["dropChance"].FloatBetween(0, 1);
    std::vector<LootEntry> loot;
    for (const engine::DataNode& entry : n["loot"].Items()) loot.push_back(LootEntry::Read(entry, ResourceNames()));
    // An empty list passes only with a drop chance of 0: a chance of 0.3 with no entries fails
    // here, while the data is read, and not when a minion dies.
    if (loot.empty() && dropChance > 0) n["loot"].Fail("must hold at least one drop while the drop chance is above 0");
    scene.Templates().Register(tuning.id, [tuning, dropChance, loot](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        engine::Object& made = BossLooks::CactusMinion(s, parent, tuning);
        if (auto* minion = made.GetComponent<CactusMinion>()) {
            minion->dropChance = dropChance;
            minion->lootToDrop = loot;
        }
        return made;
    });
}

// The nests must lie beyond the distance that wakes them, or the bugs hatch as they are laid.
void ReadNests(const engine::DataNode& n, BattleBugSpawner& spawner) {
    spawner.wakeDistance = n["wakeDistance"].FloatBetween(1, 30);
    spawner.smokeDistance = n["nestDistance"].FloatBetween(1, 40);
    // Equal distances are refused too: with both at 10, a nest would lie right on the waking edge.
    if (spawner.smokeDistance <= spawner.wakeDistance)
        n["nestDistance"].Fail("must be farther than wakeDistance, or the nests hatch as soon as they are laid");
    // The lower bound comes from the nest distance read above, so this line must stay after it:
    // nests laid at 12 need a despawn distance of at least 13.
    spawner.despawnDistance = n["despawnDistance"].FloatBetween(spawner.smokeDistance + 1, 200);
    spawner.touchDamage = n["touchDamage"].FloatBetween(0, 1000);
}

// ---- automation ----

engine::StateValue BossState(engine::Scene& scene) {
    for (MiniBoss* boss : scene.FindComponents<MiniBoss>()) {
        auto* combat = boss->GetObject().GetComponent<MiniBossCombat>();
        // A mini boss that has fallen but is still in the scene is passed over, so the answer then
        // comes from the bugs, or is null.
        if (!combat || !combat->Alive()) continue;
        engine::StateValue v = engine::StateValue::Object();
        v["name"] = boss->stats.displayName;
        v["health"] = combat->life.Current();
        v["maxHealth"] = MiniBossCombat::MaxHealth;
        return v;
    }
    // The bugs are reported as one boss: their health is summed, and the name is that of the last
    // living one found.
    float health = 0;
    int living = 0;
    std::string name;
    for (BattleBug* bug : scene.FindComponents<BattleBug>()) {
        auto* combat = bug->GetObject().GetComponent<BattleBugCombat>();
        if (!combat || !combat->Alive()) continue;
        health += combat->life.Current();
        name = bug->bossData.characterName;
        ++living;
    }
    if (living == 0) return nullptr;
    engine::StateValue v = engine::StateValue::Object();
    v["name"] = name;
    v["health"] = health;
    // Measured against a full brood, not the bugs still alive, so a death shows as lost health:
    // were SpawnCount 5, two unhurt survivors would read as two fifths of the maximum.
    v["maxHealth"] = BattleBugCombat::MaxHealth * static_cast<float>(BattleBugSpawner::SpawnCount);
    v["bugs"] = living;
    return v;
}

// Accepts a word only if the whole of it is a number from 0 to 1,000,000. std::stof stops at the
// first character it can't use, so "12abc" gives 12 with 2 of 5 characters used and is refused.
// Callers must rule out an empty word first, since its length matches a used count of 0.
float Number(const std::string& word) {
    std::size_t used = 0;
    float value = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Written as !(value >= 0) so that "nan", which stof accepts, is refused along with the
    // negatives; "inf" is caught by the upper limit.
    if (used != word.size() || !(value >= 0) || value > 1e6f) throw std::runtime_error("'" + word + "' is not an amount");
    return value;
}

// Deals damage to the boss of the fight: the mini boss, or the nearest living battle bug.
void HurtBoss(engine::Scene& scene, float amount) {
    for (MiniBoss* boss : scene.FindComponents<MiniBoss>())
        if (auto* combat = boss->GetObject().GetComponent<MiniBossCombat>(); combat && combat->Alive())
            return combat->Damage(amount, false);
    // The first living bug in the order FindComponents gives takes the whole amount; nothing left
    // over passes on to another.
    for (BattleBug* bug : scene.FindComponents<BattleBug>())
        if (auto* combat = bug->GetObject().GetComponent<BattleBugCombat>(); combat && combat->Alive())
            return combat->Damage(amount, false);
    throw std::runtime_error("boss hurt: no boss is fighting");
}

// `goto nest`: a spot just inside the nearest nest's wake, on the player's side of it, so the walk
// up ends as the bugs hatch instead of walking on into them.
engine::Object* NestApproach(engine::Scene& scene) {
    const BattleBugSpawner& nests = BattleBugSpawner::Instance();
    const glm::vec3 player = PlayerController::Position();
    const engine::Object* nearest = nullptr;
    // Handles to nests that are gone test false and are skipped; if none is left, the result is
    // null.
    for (const auto& smoke : nests.spawnSmokes)
        if (smoke && (!nearest || glm::distance(smoke->GetTransform().Position(), player) <
                                      glm::distance(nearest->GetTransform().Position(), player)))
            nearest = smoke.Get();
    if (!nearest) return nullptr;
    // One marker object is kept and moved at each call, so repeated walks don't fill the scene
    // with them.
    engine::Object* spot = scene.FindObject("NestApproach");
    if (!spot) spot = &scene.CreateObject("NestApproach");
    const glm::vec3 nest = nearest->GetTransform().Position();
    glm::vec3 back = player - nest;
    back.y = 0;
    // The walk may stop kArrivalDistance short of the spot, so that much is taken off, and 1 more
    // to end clearly inside the wake. With a wake of 10 and an arrival distance of 2, the spot
    // lies 7 from the nest.
    const float reach = std::max(0.f, nests.wakeDistance - CombatAutomation::kArrivalDistance - 1);
    // A player already within reach gets their own position as the spot. The test also keeps
    // normalize from a zero vector, as reach is never below 0.
    spot->GetTransform().SetPosition(glm::length(back) > reach ? nest + glm::normalize(back) * reach : player);
    return spot;
}

void BossCommand(engine::Scene& scene, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string verb, amount, extra;
    words >> verb >> amount >> extra;
    // A third word lands in `extra`, so `boss hurt 5 6` matches no branch and ends in the usage
    // error below.
    if (verb == "hurt" && !amount.empty() && extra.empty()) return HurtBoss(scene, Number(amount));
    if (verb == "clear" && amount.empty()) {
        // The cactus minions a beaten boss left behind, gone at once (they live on otherwise).
        for (CactusMinion* minion : scene.FindComponents<CactusMinion>()) minion->Destroy();
        return;
    }
    if (verb == "stats" && !amount.empty() && extra.empty()) {
        const float level = Number(amount);
        // Checked before the cast, which drops the fraction: 2.7 becomes level 2, while 0.5 is
        // refused.
        if (level < 1 || level > 1000) throw std::runtime_error("boss stats: a level runs from 1 to 1000");
        CombatStats& stats = GameManager::PlayerStats();
        // Health and damage only: a quicker cast keeps the player rooted between spells.
        stats.healthLevel = stats.damageLevel = static_cast<std::uint32_t>(level);
        PlayerCombat::LoadCombatStats();
        return;
    }
    throw std::runtime_error("boss: say boss hurt N, boss stats LEVEL (health and damage), or boss clear (the minions left)");
}

}  // namespace

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    const engine::DataNode data = installer.Data("bosses.json");
    const engine::DataNode creatures = data["creatures"];
    RegisterCreature(scene, creatures, "Lich", &BossLooks::Lich);
    RegisterCreature(scene, creatures, "CactusBoss", &BossLooks::CactusBoss);
    RegisterMinion(scene, creatures["CactusMinion"]);
    RegisterCreature(scene, creatures, "BattleBug", &BossLooks::BattleBug);
    scene.Templates().Register("BattleBugSmoke", &BossLooks::Smoke);
    scene.Templates().Register("MiniBossUi", &MiniBossUi::Build);

    // Must stay the same as the id RegisterMinion gives its template.
    EnemySpawner::Instance().cactusEnemies = {"CactusMinion"};
    Events::Instance().bossEvents = ReadBossEvents(data["bossEvents"]);

    const engine::DataNode arena = data["arena"];
    BossLooks::Arena(scene, arena["position"].Vec3(), arena["radius"].FloatBetween(6, 30));
    scene.CreateObject("MiniBossSpawner").AddComponent<MiniBossSpawner>();
    ReadNests(data["battleBugs"], scene.CreateObject("BattleBugSpawner").AddComponent<BattleBugSpawner>());

    installer.AddState("bossLevel", [] { return engine::StateValue(BossTrigger::BossLevel()); });
    // This and the entries below hold the scene by reference, so it must outlive them.
    installer.AddState("boss", [&scene] { return BossState(scene); });
    installer.AddState("minions", [&scene] {
        int living = 0;
        // The comparison adds 1 for a minion in any state but Dead, so bodies still in the scene
        // aren't counted.
        for (const CactusMinion* minion : scene.FindComponents<CactusMinion>()) living += minion->state != CactusMinion::State::Dead;
        return engine::StateValue(living);
    });
    installer.AddState("arena", [&scene] {
        // A scene without an arena stone reads as "open".
        const BossTrigger* stone = scene.FindComponent<BossTrigger>();
        return engine::StateValue(stone && stone->Closed() ? "closed" : "open");
    });
    installer.AddCommand("boss", [&scene](const std::string& arguments) { BossCommand(scene, arguments); });
    CombatAutomation::AddPlace("nest", NestApproach);
}

}  // namespace quorrin::bosses
