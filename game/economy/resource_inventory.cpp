#include "game/economy/resource_inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/text_escape.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/economy/resource_lookup.h"

namespace quorrin {

namespace {
// Counts are int32: a sum beyond its range stops at the range's end instead of wrapping.
std::int32_t Clamped(std::int64_t count) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Why a saved inventory line cannot be held, or null when it can.
const char* LineFault(const ItemInfo& line) {
    if (line.amount <= 0) return "its count is not above zero";
    if (!ResourceLookup::GetResourceData(line.data)) return "no resource of that name exists";
    return nullptr;
}

// The lines that count as held: a known type with more than none of it. The launch load keeps
// other lines out, but a line can still come to hold nothing or less.
std::vector<const ResourceCounts::Entry*> HeldLines() {
    auto entries = ResourceInventory::Get().Entries();
    std::erase_if(entries, [&](const ResourceCounts::Entry* e) {
        return e->second <= 0 || !ResourceLookup::GetResourceData(e->first);
    });
    return entries;
}

const ResourceData* PickKey(const std::vector<const ResourceCounts::Entry*>& entries) {
    if (entries.empty()) throw std::out_of_range("the inventory holds no resource type to choose");
    auto index = ResourceInventory::Instance().GetScene().GetRandom().Range(0, static_cast<int>(entries.size()));
    return ResourceLookup::GetResourceData(entries[static_cast<std::size_t>(index)]->first);
}
SaveList<ItemInfo> Lines(const SlotDictionary<ResourceStruct, std::int32_t>& resources) {
    SaveList<ItemInfo> lines;
    for (const auto* entry : resources.Entries()) lines.Add(ItemInfo(entry->first, entry->second));
    return lines;
}

void Save(const SlotDictionary<ResourceStruct, std::int32_t>& resources) {
    SaveManager::Record([&resources](GlobalSaveData& record) { record.inventory = Lines(resources); });
}
}  // namespace

void ResourceInventory::Add(const ResourceStruct& resource, std::int32_t amount) {
    Put(resource, amount);
    Save(Instance().resources);
}

void ResourceInventory::Put(const ResourceStruct& resource, std::int32_t amount) {
    auto& self = Instance();
    if (auto* count = self.resources.Find(resource))
        *count = Clamped(std::int64_t(*count) + amount);
    else
        self.resources.Add(resource, amount);
    self.onItemAdd.Raise();
}

void ResourceInventory::Remove(const ResourceStruct& resource, std::int32_t amount) {
    auto& self = Instance();
    auto* count = self.resources.Find(resource);
    if (!count) return;
    *count = Clamped(std::max<std::int64_t>(0, std::int64_t(*count) - amount));
    if (*count == 0) self.resources.Remove(resource);
    Save(self.resources);
}

void ResourceInventory::Remove(const std::vector<ResourceAmount>& resources) {
    for (const auto& pair : resources) Remove(ResourceStruct(pair.resource->resourceName), pair.amount);
}

bool ResourceInventory::HasEnoughOfResource(const ItemInfo& desired) {
    const auto* count = Instance().resources.Find(desired.data);
    return count && *count >= desired.amount;
}

bool ResourceInventory::HasResources(const std::vector<ResourceAmount>& desired) {
    return std::all_of(desired.begin(), desired.end(), [](const ResourceAmount& pair) {
        return HasEnoughOfResource(ItemInfo(ResourceStruct(pair.resource->resourceName), pair.amount));
    });
}

std::int32_t ResourceInventory::CountResource(const ItemInfo& desired) { return CountResources(desired.data); }

std::int32_t ResourceInventory::CountResources(const ResourceStruct& resource) {
    const auto* count = Instance().resources.Find(resource);
    return count ? *count : 0;
}

std::int32_t ResourceInventory::CountDifferentResources() { return static_cast<std::int32_t>(HeldLines().size()); }

const ResourceCounts& ResourceInventory::Get() { return Instance().resources; }

// Used by the launch load, which never saves: the file already holds these lines. A line the
// inventory could not hold (nothing of it, or a type the game does not know) is left out and said
// so; the rest of the record loads as it is.
void ResourceInventory::Populate(SaveListField<ItemInfo> inventory) {
    if (!inventory) return;
    engine::LogSummary skipped;
    for (std::size_t i = 0; i < inventory->elements.size(); ++i) {
        const auto& line = inventory->elements[i];
        if (!line) continue;
        if (const char* fault = LineFault(*line)) {
            skipped.Add("quorrin: saved inventory line " + std::to_string(i + 1) + " (\"" +
                        engine::Excerpt(line->data.resourceName.value_or("(no name)"), 80) + "\", " +
                        std::to_string(line->amount) + ") skipped: " + fault);
            continue;
        }
        Put(line->data, line->amount);
    }
    skipped.Flush();
    // The record keeps what was read, without the lines skipped; no save for that alone.
    GameManager::SaveData().inventory = Lines(Instance().resources);
}

void ResourceInventory::AddStarter() {
    for (const auto* type : ResourceLookup::Instance().starterItems) Add(ResourceStruct(type->resourceName), 5);
}

const ResourceData* ResourceInventory::GetRandomOwnedResource() { return PickKey(HeldLines()); }

const ResourceData* ResourceInventory::GetRandomOwnedResourceFilter(const std::vector<const ResourceData*>& ignore) {
    auto entries = HeldLines();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const ResourceCounts::Entry* e) {
                                     return std::any_of(ignore.begin(), ignore.end(), [&](const ResourceData* d) {
                                         return d && e->first.resourceName == d->resourceName;
                                     });
                                 }),
                  entries.end());
    return PickKey(entries);
}

}  // namespace quorrin
