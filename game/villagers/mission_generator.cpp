/*
 * Draws delivery jobs at random, prices them and keeps them in one list on the scene's single
 * instance. Start replaces the list with a fresh set; after that AddRandom appends and Remove
 * takes away, so swapping a delivered job needs both calls. Kinds and amounts are drawn before the
 * reward, which is worked out from them. Complete only raises the event: it takes no resources and
 * leaves the list alone.
 */
#include "game/villagers/mission_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"

namespace quorrin {

namespace {
engine::Random& Rng() { return MissionGenerator::Instance().GetScene().GetRandom(); }

// 1, 2 or 3 (4 only on a draw of exactly 1).
std::int32_t SmallAmount() { return static_cast<std::int32_t>(1.f + 3.f * Rng().Value()); }

std::vector<ResourceAmount> SmallAmountsOf(const std::vector<const ResourceData*>& types) {
    std::vector<ResourceAmount> resources;
    for (const ResourceData* type : types) resources.push_back({type, SmallAmount()});
    return resources;
}
}  // namespace

void MissionGenerator::Start() { Create(); }

// The whole list is overwritten, so jobs still open are dropped.
void MissionGenerator::Create() { Instance().missions = GenerateMissions(MissionCount); }

// Hands back a copy, which stays valid however the list grows or shrinks later.
MissionData MissionGenerator::AddRandom() {
    MissionData data = GenerateRandomMission();
    Instance().missions.push_back(data);
    return data;
}

// Matches by value, as missions carry no id: of two equal jobs the first goes, and a job that is
// not listed changes nothing.
void MissionGenerator::Remove(const MissionData& data) {
    auto& list = Instance().missions;
    auto it = std::find(list.begin(), list.end(), data);
    if (it != list.end()) list.erase(it);
}

bool MissionGenerator::AnyCompletable() {
    const auto& list = Instance().missions;
    return std::any_of(list.begin(), list.end(),
                       [](const MissionData& m) { return ResourceInventory::HasResources(m.requiredResources); });
}

void MissionGenerator::Complete() { Instance().onComplete.Raise(); }

std::vector<MissionData> MissionGenerator::GenerateMissions(int count) {
    engine::DevLog("Generate Missions");
    std::vector<MissionData> set;
    // A completable job may ask for three different kinds, so with two or fewer held the set opens
    // with two jobs of starter items instead. With a count of 3, either branch fills two places
    // and the loop below adds one random job.
    if (ResourceInventory::CountDifferentResources() <= 2) {
        set.push_back(GenerateFallbackMission());
        set.push_back(GenerateFallbackMission());
    } else {
        for (int i = 0; i < count - 1; ++i) set.push_back(GenerateCompletableMission());
    }
    while (static_cast<int>(set.size()) < count) set.push_back(GenerateRandomMission());
    return set;
}

MissionData MissionGenerator::GenerateFallbackMission() {
    engine::DevLog("GenerateFallbackMission");
    auto resources = SmallAmountsOf(ResourceLookup::GetRandomResources(ResourceLookup::Instance().starterItems, 2));
    // Priced before the move below empties the list.
    std::uint32_t reward = GetReward(resources);
    return MissionData(std::move(resources), reward);
}

// Asks for less than is held of each kind (exactly 1 of a kind held once), so the mission can be
// delivered at once. Only called while at least three kinds are held.
MissionData MissionGenerator::GenerateCompletableMission() {
    engine::DevLog("GenerateCompletableMission");
    const int kinds = Rng().Range(2, MaxMissionResourceCount + 1);
    std::vector<const ResourceData*> used;
    std::vector<ResourceAmount> resources;
    for (int i = 0; i < kinds; ++i) {
        // Kinds already used are filtered out, so none is asked twice.
        const ResourceData* type = ResourceInventory::GetRandomOwnedResourceFilter(used);
        used.push_back(type);
        const std::int32_t held = ResourceInventory::CountResources(ResourceStruct(type->resourceName));
        // The upper bound is left out of the draw: with 10 held it gives 1 to 9, and a 7 is cut to
        // 3.
        resources.push_back({type, std::min(Rng().Range(1, held), MaxRequiredItem)});
    }
    std::uint32_t reward = GetReward(resources);
    return MissionData(std::move(resources), reward);
}

MissionData MissionGenerator::GenerateRandomMission() {
    engine::DevLog("GenerateRandomMission");
    const int kinds = Rng().Range(2, MaxMissionResourceCount + 1);
    const auto& nearby = Instance().nearbyItems;
    auto resources = SmallAmountsOf(ResourceLookup::GetRandomResources(nearby.empty() ? ResourceLookup::Instance().items : nearby, kinds));
    std::uint32_t reward = GetReward(resources);
    return MissionData(std::move(resources), reward);
}

// Between 0.6 and 1.0 of the shop price of every item asked, so a job of three stones pays for
// three stones: more than the merchant would give, less than buying them back would cost.
std::uint32_t MissionGenerator::GetReward(const std::vector<ResourceAmount>& resources) {
    // Each kind draws its own factor and is rounded down on its own: 3 items at 10 gold with a
    // factor of 0.75 give 22.5, so 22. Negative amounts count as 0.
    double reward = 0;
    for (const auto& pair : resources)
        reward += std::floor(Rng().Range(0.6f, 1.0f) * static_cast<double>(pair.resource->shopCost) *
                             static_cast<double>(std::max(pair.amount, 0)));
    // Capped first, because converting a double too large for the target type is undefined.
    return static_cast<std::uint32_t>(std::min<double>(reward, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace quorrin
