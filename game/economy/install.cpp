/*
 * Builds the economy part of a scene from authored data. Install reads the resource types, checks
 * the starting record against them, creates the gold, inventory and lookup components, and hooks
 * up launch loading, reported state and commands. Displays and pickups come last, because they
 * rely on those components and on the resource types. The icon check made at the start is handed
 * to both catalogs as they are read.
 */
#include "game/economy/install.h"

#include "engine/ui/icon_atlas.h"
#include "engine/ui/ui_system.h"
#include "game/economy/economy_system.h"
#include "game/economy/collect_command.h"
#include "game/economy/economy_ui.h"
#include "game/economy/give_command.h"
#include "game/economy/inventory_ui.h"
#include "game/economy/pickup.h"
#include "game/economy/pickup_catalog.h"
#include "game/economy/pickup_templates.h"
#include "game/economy/resource_catalog.h"
#include "game/economy/resource_icons.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_lookup.h"
#include "game/economy/resource_spawners.h"
#include "game/economy/world_item_references.h"

namespace quorrin::economy {

namespace {

// The icons outlive a reload with the interface; they are painted once.
ResourceCatalog::IconCheck Icons(engine::Scene& scene) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    // Without an interface there are no icons to look up, so an empty check is handed back.
    if (!ui) return {};
    // One probe name stands for the whole set: if it is there, the painting is skipped.
    if (!ui->Icons().Has(kGameIconProbe)) RegisterGameIcons(ui->Icons());
    // The check keeps a bare pointer to the interface, so it may be called only while that system
    // lives.
    return [ui](const std::string& name) { return ui->Icons().Has(name); };
}

// The authored record may only hold resource types that exist.
void CheckStartingInventory(const engine::DataNode& record, const ResourceCatalog& catalog) {
    const engine::DataNode lines = record["inventory"];
    // A record with no inventory is accepted, and so are null lines within one.
    if (lines.IsNull()) return;
    for (const auto& line : lines.Items()) {
        if (line.IsNull()) continue;
        const engine::DataNode name = line["data"]["resourceName"];
        if (!catalog.Find(name.String())) name.Fail("no resource type is named \"" + name.String() + "\"");
    }
}

engine::StateValue Inventory() {
    engine::StateValue lines = engine::StateValue::Object();
    // Counts are keyed by name, and a line without a name goes under the empty key. A repeated
    // name would overwrite the earlier count, not add to it.
    for (const auto* entry : ResourceInventory::Get().Entries())
        lines[entry->first.resourceName.value_or("")] = entry->second;
    return lines;
}

// What lies about in the world, by kind.
engine::StateValue Pickups(engine::Scene& scene) {
    engine::StateValue kinds = engine::StateValue::Object();
    for (const auto* pickup : scene.FindComponents<Pickup>()) {
        // A collected pickup can still be in the scene for a while. The collect command skips the
        // same ones, so this state lists what it could walk to.
        if (pickup->IsCollected() || pickup->GetObject().IsDestroying()) continue;
        auto& count = kinds[pickup->Kind()];
        // A new key starts out null, so the first pickup of a kind sets 1 and later ones add to
        // it: three stones go 1, 2, 3.
        count = count.IsNull() ? engine::StateValue(1) : engine::StateValue(count.AsInteger() + 1);
    }
    return kinds;
}

// The spawn points of the desert and the village outskirts, each keeping one pickup about.
void AddSpawnPoints(engine::Scene& scene, const PickupCatalog& pickups) {
    auto& root = scene.CreateObject("Pickups");
    for (const auto& point : pickups.spawnPoints) {
        auto& spot = scene.CreateObject(point.name, &root);
        spot.GetTransform().localPosition = point.position;
        auto& spawner = spot.AddComponent<RandomResourceSpawner>();
        // Spawners hold template names, not pickups; AddPickups registers the templates before it
        // calls this.
        for (const auto& kind : point.pool) spawner.pool.push_back(PickupCatalog::TemplateOf(kind));
    }
}

void AddPickups(Installer& installer, const ResourceCatalog& resources, ResourceCatalog::IconCheck icons) {
    auto& scene = installer.Scene();
    std::vector<const ResourceData*> types;
    for (const auto& item : resources.items) types.push_back(item.get());
    const float bounds = installer.Data("world.json")["bounds"].Float();
    // Kept with the other authored assets, which live until the world is built again.
    auto pickups = std::make_shared<PickupCatalogAsset>(PickupCatalog::Read(installer.Data("pickups.json"), types, bounds, icons));
    Assets::Add(pickups);
    PickupTemplates::Register(scene, pickups->catalog, types);
    auto& references = scene.CreateObject("WorldItemReferences");
    references.AddComponent<WorldItemReferences>();
    // The spawner gets a random sequence of its own, seeded through the scene's, so its draws do
    // not shift those of other users.
    references.AddComponent<SpawnRandom>().random.Seed(scene.GetRandom().DeriveSeed(0x5e7d));
    AddSpawnPoints(scene, pickups->catalog);
    installer.AddState("pickups", [&scene] { return Pickups(scene); });
    installer.AddCommand("collect", [&scene](const std::string& kind) { Collect(scene, kind); });
}

void AddDisplays(engine::Scene& scene) {
    EconomyUi::Build(scene);
    scene.CreateObject("InventoryHolderUi").AddComponent<InventoryHolderUi>();
    // Only the builders are registered here; a window or an entry is made when its template is
    // instantiated. The gold counter, in contrast, is built at once.
    scene.Templates().Register("InventoryUi", &InventoryUi::Build);
    scene.Templates().Register("InventoryItemUi", &InventoryItemUi::Build);
}

}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    const auto icons = Icons(scene);
    ResourceCatalog catalog = ResourceCatalog::Read(installer.Data("resources.json"), icons);
    // This comes before the economy objects are created, so an unknown name is reported before any
    // of them exist.
    CheckStartingInventory(installer.Data("start_record.json"), catalog);
    catalog.Register();

    auto& economy = scene.CreateObject("Economy");
    economy.AddComponent<EconomySystem>();
    economy.AddComponent<ResourceInventory>();
    auto& lookup = economy.AddComponent<ResourceLookup>();
    // The lookup holds bare pointers, so the items have to live on after this function's local
    // catalog is gone.
    for (const auto& item : catalog.items) lookup.items.push_back(item.get());
    lookup.starterItems = catalog.starterItems;
    lookup.rareItems = catalog.rareItems;

    installer.OnLaunchLoad(LaunchSection::Inventory,
                           [](const GlobalSaveData& record) { ResourceInventory::Populate(record.inventory); });
    // SetGold raises the display and change events but does not save, so loading a record does not
    // write it straight back.
    installer.OnLaunchLoad(LaunchSection::Gold, [](const GlobalSaveData& record) { EconomySystem::SetGold(record.gold); });
    installer.AddState("gold", [] { return engine::StateValue(EconomySystem::GetGold()); });
    installer.AddState("inventory", Inventory);
    installer.AddCommand("give", Give);

    // The counter connects to the EconomySystem instance in its SetUp, so the Economy object has
    // to exist by now.
    AddDisplays(scene);
    AddPickups(installer, catalog, icons);
}

}  // namespace quorrin::economy
