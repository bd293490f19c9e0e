/*
 * Puts the village into a scene and connects it to loading, state reports and commands. Install
 * reads the catalog first, then raises an object per building with its plot and hidden level
 * models, and hands their handles to the BuildingManager, which the later steps rely on. The state
 * functions walk the manager's dictionary, so they report what it holds at the moment they are
 * called. The build command goes through a card of the open architect instead of calling the
 * manager to buy directly.
 */
#include "game/buildings/install.h"

#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/layers.h"
#include "game/economy/resource_lookup.h"
#include "game/economy/resource_spawners.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/buildings/architect_ui.h"
#include "game/buildings/building_cutscene_ui.h"
#include "game/buildings/building_icons.h"
#include "game/buildings/building_manager.h"
#include "game/buildings/building_models.h"
#include "game/buildings/building_notification_ui.h"

namespace quorrin::buildings {

namespace {

// The pictures outlive a reload with the interface; they are painted once.
BuildingCatalog::IconCheck Icons(engine::Scene& scene) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return {};
    // One probe name stands for the whole set: if it is already there, the painting is skipped.
    if (!ui->Icons().Has(kBuildingIconProbe)) RegisterBuildingIcons(ui->Icons());
    // The check holds a plain pointer to the UI system, so it must not be called after that system
    // is gone. Without a UI system the caller gets an empty check instead.
    return [ui](const std::string& name) { return ui->Icons().Has(name); };
}

// One material is made on the first call and shared by every plot and level model, so changing it
// for one building would change them all.
engine::MaterialPtr BuildingMaterial() {
    static auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    return material;
}

engine::Object& LevelObject(engine::Scene& scene, engine::Object& root, int level, const BuildingModels::Level& model) {
    auto& object = scene.CreateObject("Level " + std::to_string(level), &root);
    object.layer = ObstacleLayer;
    object.AddComponent<engine::MeshRenderer>(model.mesh, BuildingMaterial());
    // The box is centred at half its height so that it rests on the ground: a footprint 4 high is
    // centred at y = 2 and spans 0 to 4. A height of zero or less leaves the level without a
    // collider.
    if (model.footprint.y > 0)
        object.AddComponent<engine::BoxCollider>(model.footprint).SetCenter({0, model.footprint.y / 2, 0});
    for (std::size_t i = 0; i < model.cactusPoints.size(); ++i) {
        auto& point = scene.CreateObject("Cactus Point " + std::to_string(i + 1), &object);
        point.GetTransform().localPosition = model.cactusPoints[i];
        point.AddComponent<CactusSpawner>();
    }
    object.SetActive(false);
    return object;
}

// A building's object at its site: the plot, and one hidden object per level with a model.
std::vector<engine::Handle<engine::Object>> Raise(engine::Scene& scene, engine::Object& village, const BuildingData& data,
                                                  const BuildingSite& site, BuildingManager& manager) {
    auto& root = scene.CreateObject(data.displayName, &village);
    root.GetTransform().localPosition = site.position;
    root.GetTransform().SetLocalEulerAngles({0, site.turn, 0});
    auto& plot = scene.CreateObject("Plot", &root);
    plot.AddComponent<engine::MeshRenderer>(BuildingModels::Plot(), BuildingMaterial()).castShadows = false;
    // The manager stores the address of the building data here, and again in its dictionary, so
    // the data must stay in place for as long as the manager uses it.
    manager.plots.emplace_back(&data, &plot);
    std::vector<engine::Handle<engine::Object>> levels;
    const auto& models = BuildingModels::Levels(data.buildingId);
    // The shorter of the model list and maxLevel decides: 5 models with a maxLevel of 3 give
    // levels 1 to 3, and 2 models give only 2. Entry i of the result is level i + 1, which code
    // indexing the arrays has to allow for.
    for (std::size_t i = 0; i < models.size() && i < data.maxLevel; ++i)
        levels.emplace_back(&LevelObject(scene, root, static_cast<int>(i + 1), models[i]));
    if (data.buildingId == BuildingCatalog::CactusFarmId) root.AddComponent<CactusFarm>();
    return levels;
}

// Catalog buildings and sites are parallel lists: sites[i] is where buildings[i] stands, so there
// must be at least as many sites as buildings.
void BuildVillage(engine::Scene& scene, const BuildingCatalog& catalog) {
    auto& object = scene.CreateObject("BuildingManager");
    auto& manager = object.AddComponent<BuildingManager>();
    manager.impulseSource = &object.AddComponent<engine::CameraImpulseSource>();
    auto& village = scene.CreateObject("Buildings");
    for (std::size_t i = 0; i < catalog.buildings.size(); ++i) {
        const BuildingData& data = *catalog.buildings[i];
        auto levels = Raise(scene, village, data, catalog.sites[i], manager);
        manager.buildingsDictionary.emplace_back(&data, engine::Event<>());
        const std::string& id = data.buildingId;
        // The id decides which of the manager's fields receives the data and the level handles. A
        // building with another id still gets its plot and dictionary entry, but its level handles
        // are not kept, so a new kind needs its own branch.
        if (id == BuildingCatalog::CactusFarmId) {
            manager.cactusFarm = &data;
            manager.cactusFarmArray = std::move(levels);
        } else if (id == BuildingCatalog::CamelFarmId) {
            manager.camelFarm = &data;
            manager.camelArray = std::move(levels);
        } else if (id == BuildingCatalog::ShamanId) {
            manager.shaman = &data;
            manager.shamanArray = std::move(levels);
        } else if (id == BuildingCatalog::CactusGodId) {
            manager.cactusGod = &data;
            manager.cactusGodArray = std::move(levels);
        } else if (id == BuildingCatalog::FriendStatueId) {
            manager.friendStatue = &data;
            manager.friendStatueArray = std::move(levels);
        }
    }
    // Comes after the loop so that the dictionary, the building pointers and the level arrays are
    // complete when the manager binds them.
    manager.BindBuildings();
}

void AddScreens(engine::Scene& scene) {
    auto& templates = scene.Templates();
    templates.Register("ArchitectUi", &ArchitectUi::Build);
    templates.Register("BuildingBlueprintUi", &BuildingBlueprintUi::Build);
    templates.Register("IconNumberUi", &BuildingBlueprintUi::BuildIconNumber);
    templates.Register("BuildingCutsceneUi", &BuildingCutsceneUi::Build);
    CutsceneCamera::Build(scene);
    // The badge hangs on the bottom menu's build button, so that menu has to be in place before
    // this runs; with no button, no badge is made.
    if (BottomMenuUi::Instance().build)
        BuildingNotificationUi::Build(scene, *BottomMenuUi::Instance().build);
}

engine::StateValue Buildings() {
    engine::StateValue levels = engine::StateValue::Object();
    for (const auto& [data, show] : BuildingManager::Instance().buildingsDictionary)
        if (BuildingManager::BuildingOwned(data->buildingId))
            levels[data->buildingId] = BuildingManager::BuildingLevel(data->buildingId);
    return levels;
}

// What the architect asks for each building's next level (absent at the top level), as its
// card shows it.
engine::StateValue BuildingCosts() {
    engine::StateValue costs = engine::StateValue::Object();
    for (const auto& [data, show] : BuildingManager::Instance().buildingsDictionary) {
        // The current level doubles as the index of the next level's cost, since the lists start
        // with level 1. An unbuilt building at level 0 reads entry 0, one at level 1 reads entry
        // 1, the price of level 2, and one at maxLevel is skipped.
        const auto level = static_cast<std::uint32_t>(BuildingManager::BuildingLevel(data->buildingId));
        if (level >= data->maxLevel || level >= data->goldCost.size()) continue;
        engine::StateValue cost = engine::StateValue::Object();
        cost["price"] = data->goldCost.at(level);  // in gold
        engine::StateValue resources = engine::StateValue::Object();
        // The list of extra resources may be shorter than the gold list; the cost then carries an
        // empty resources object rather than none.
        if (level < data->additionalRequiredResources.size())
            for (const auto& need : data->additionalRequiredResources.at(level))
                if (need.resource) resources[need.resource->resourceName] = need.amount;
        cost["resources"] = std::move(resources);
        cost["affordable"] = BuildingManager::CanBuy(*data);
        costs[data->buildingId] = std::move(cost);
    }
    return costs;
}

}  // namespace

// Presses the buy button of one building's card in the open architect, as a player would.
void BuildCommand(engine::Scene& scene, const std::string& kind) {
    if (kind.empty()) throw std::runtime_error("build needs the id of a building, as build cactusFarm");
    if (ArchitectUi* architect = ArchitectUi::Find(); !architect || architect->IsClosing())
        throw std::runtime_error("build " + kind + ": the architect is not open");
    for (auto* card : scene.FindComponents<BuildingBlueprintUi>()) {
        // A card already being destroyed can still turn up in the search, so it is passed over;
        // the first live card with the id is the one pressed.
        if (!card->data || card->data->buildingId != kind || card->GetObject().IsDestroying()) continue;
        if (!BuildingManager::CanBuy(*card->data))
            throw std::runtime_error("build " + kind + ": the " + card->data->displayName + " cannot be bought now");
        card->BuyRequest();
        return;
    }
    throw std::runtime_error("build " + kind + ": the architect has no card of that id");
}

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    auto catalog = BuildingCatalog::Read(installer.Data("buildings.json"), installer.Data("world.json")["village"],
                                         ResourceLookup::GetAllTypes(), Icons(scene));
    catalog.Register();
    BuildVillage(scene, catalog);
    AddScreens(scene);

    // Only registered here. The village is already built by then, so loading finds the manager
    // with its buildings bound.
    installer.OnLaunchLoad(LaunchSection::Buildings,
                           [](const GlobalSaveData&) { BuildingManager::LoadBuildings(GameManager::SaveData().ownedBuildings); });
    installer.AddState("buildings", Buildings);
    installer.AddState("buildingCosts", BuildingCosts);
    // The command keeps a reference to the scene and must not outlive it.
    installer.AddCommand("build", [&scene](const std::string& kind) { BuildCommand(scene, kind); });
}

}  // namespace quorrin::buildings
