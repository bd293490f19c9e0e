#include "game/economy/install.h"

#include "engine/ui/icon_atlas.h"
#include "engine/ui/ui_system.h"
#include "game/economy/economy_system.h"
#include "game/economy/give_command.h"
#include "game/economy/resource_catalog.h"
#include "game/economy/resource_icons.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"

namespace quorrin::economy {

namespace {

// The icons outlive a reload with the interface; they are painted once.
ResourceCatalog::IconCheck Icons(engine::Scene& scene) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return {};
    if (!ui->Icons().Has(kGameIconProbe)) RegisterGameIcons(ui->Icons());
    return [ui](const std::string& name) { return ui->Icons().Has(name); };
}

// The authored record may only hold resource types that exist.
void CheckStartingInventory(const engine::DataNode& record, const ResourceCatalog& catalog) {
    const engine::DataNode lines = record["inventory"];
    if (lines.IsNull()) return;
    for (const auto& line : lines.Items()) {
        if (line.IsNull()) continue;
        const engine::DataNode name = line["data"]["resourceName"];
        if (!catalog.Find(name.String())) name.Fail("no resource type is named \"" + name.String() + "\"");
    }
}

engine::StateValue Inventory() {
    engine::StateValue lines = engine::StateValue::Object();
    for (const auto* entry : ResourceInventory::Get().Entries())
        lines[entry->first.resourceName.value_or("")] = entry->second;
    return lines;
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    ResourceCatalog catalog = ResourceCatalog::Read(installer.Data("resources.json"), Icons(scene));
    CheckStartingInventory(installer.Data("start_record.json"), catalog);
    catalog.Register();

    auto& economy = scene.CreateObject("Economy");
    economy.AddComponent<EconomySystem>();
    economy.AddComponent<ResourceInventory>();
    auto& lookup = economy.AddComponent<ResourceLookup>();
    for (const auto& item : catalog.items) lookup.items.push_back(item.get());
    lookup.starterItems = catalog.starterItems;
    lookup.rareItems = catalog.rareItems;

    installer.OnLaunchLoad(LaunchSection::Inventory,
                           [](const GlobalSaveData& record) { ResourceInventory::Populate(record.inventory); });
    installer.OnLaunchLoad(LaunchSection::Gold, [](const GlobalSaveData& record) { EconomySystem::SetGold(record.gold); });
    installer.AddState("gold", [] { return engine::StateValue(EconomySystem::GetGold()); });
    installer.AddState("inventory", Inventory);
    installer.AddCommand("give", Give);
}

}  // namespace quorrin::economy
