/*
 * Finds resource types by name and draws random ones from the scene's generator. The calls work on
 * the lists of the scene's single instance, which have to be filled from outside first. The draws
 * throw when they have too little to choose from, while a failed name lookup gives null.
 */
#include "game/economy/resource_lookup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene.h"

namespace quorrin {

namespace {
engine::Random& Rng() { return ResourceLookup::Instance().GetScene().GetRandom(); }

const ResourceData* Pick(const std::vector<const ResourceData*>& pool) {
    if (pool.empty()) throw std::out_of_range("no resource type to choose from");
    // Range's upper end is exclusive: a pool of 3 gives index 0, 1 or 2.
    return pool[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(pool.size())))];
}
}  // namespace

const ResourceData* ResourceLookup::GetResourceData(const std::string& str) {
    const ResourceData* found = nullptr;
    // Walks the whole list even after a match, so that a second type of the same name is noticed.
    for (const auto* item : Instance().items) {
        if (item->resourceName != str) continue;
        if (found) throw std::logic_error("two resource types are named \"" + str + "\"");
        found = item;
    }
    return found;
}

const ResourceData* ResourceLookup::GetResourceData(const ResourceStruct& info) {
    return info.resourceName ? GetResourceData(*info.resourceName) : nullptr;
}

const std::vector<const ResourceData*>& ResourceLookup::GetAllTypes() { return Instance().items; }

const ResourceData* ResourceLookup::GetRandomResource() { return Pick(Instance().items); }

const ResourceData* ResourceLookup::GetRandomCommonResource() {
    auto& self = Instance();
    // Built on the first call and then kept, so later changes to items or rareItems don't reach
    // it. Items A, B, C with B rare leave A and C.
    if (self.commonItems.empty()) {
        self.commonItems = self.items;
        for (const auto* rare : self.rareItems) {
            auto it = std::find(self.commonItems.begin(), self.commonItems.end(), rare);
            if (it != self.commonItems.end()) self.commonItems.erase(it);
        }
    }
    return Pick(self.commonItems);
}

// Draws without putting back, from its own copy of the pool: 3 out of 5 picks among 5, then 4,
// then 3. A count of zero or less gives an empty list.
std::vector<const ResourceData*> ResourceLookup::GetRandomResources(std::vector<const ResourceData*> pool,
                                                                    int count) {
    if (count > static_cast<int>(pool.size())) throw std::out_of_range("more resource types asked than the pool holds");
    std::vector<const ResourceData*> drawn;
    for (int i = 0; i < count; ++i) {
        auto index = static_cast<std::size_t>(Rng().Range(0, static_cast<int>(pool.size())));
        drawn.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

}  // namespace quorrin
