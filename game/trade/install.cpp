/*
 * Sets up the trading side of the village from trade.json: the window templates, the merchant with
 * his stall and shop, the cactus god and the time shrine. Install reads the data once and passes
 * parts of it to the helpers, which check the values, build the objects and hand the settings to
 * their components. Wrong data is reported through Fail on the node it came from. Offers, ankhs
 * and gifts each draw from a separately seeded stream. Afterwards the installer holds two state
 * readers and a clock command that work on the live scene.
 */
#include "game/trade/install.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/layers.h"
#include "game/economy/resource_lookup.h"
#include "game/villagers/tutorial_system.h"
#include "game/villagers/villager.h"
#include "game/trade/cactus_god.h"
#include "game/trade/item_shop.h"
#include "game/trade/merchant.h"
#include "game/trade/shop_ui.h"
#include "game/trade/time_shrine.h"
#include "game/trade/trade_looks.h"
#include "game/buildings/building_manager.h"

namespace quorrin::trade {

namespace {

constexpr float kFigureRadius = 0.45f * VillagerFigure::Scale;
constexpr float kFigureHeight = 1.95f * VillagerFigure::Scale;

engine::MaterialPtr PropMaterial() {
    // One material shared by the stall and the shrine, so a change made to it through either shows
    // on both.
    static auto material = std::make_shared<engine::Material>(glm::vec4(1.f));
    return material;
}

const ResourceData* Resource(const engine::DataNode& node) {
    const ResourceData* type = ResourceLookup::GetResourceData(node.NonEmptyString());
    if (!type) node.Fail("is not a resource of resources.json");
    return type;
}

// Duplicates are refused before the size test, so the count at the end is a count of different
// types: three entries naming two types cannot pass for three.
std::vector<const ResourceData*> Resources(const engine::DataNode& list, std::size_t atLeast) {
    std::vector<const ResourceData*> types;
    for (const engine::DataNode& entry : list.Items()) {
        const ResourceData* type = Resource(entry);
        for (const ResourceData* seen : types)
            if (seen == type) entry.Fail("names " + type->resourceName + " twice");
        types.push_back(type);
    }
    if (types.size() < atLeast) list.Fail("must name at least " + std::to_string(atLeast) + " different resources");
    return types;
}

// The four colours are read without a fallback; the rest defaults to no headwear, no prop, no
// beard and size 1. The bounds on height and width also limit the merchant's collider, which is
// scaled by both.
VillagerLook ReadLook(const engine::DataNode& node) {
    VillagerLook look;
    look.skin = node["skin"].Colour();
    look.robe = node["robe"].Colour();
    look.accent = node["accent"].Colour();
    look.hair = node["hair"].Colour();
    look.headwear = node.String("headwear", "none");
    if (!VillagerLook::KnownHeadwear(look.headwear)) node["headwear"].Fail("is not a known headwear");
    look.prop = node.String("prop", "none");
    if (!VillagerLook::KnownProp(look.prop)) node["prop"].Fail("is not a known prop");
    look.beard = node.Bool("beard", false);
    look.height = node.Has("height") ? node["height"].FloatBetween(0.5f, 1.5f) : 1.f;
    look.width = node.Has("width") ? node["width"].FloatBetween(0.5f, 1.5f) : 1.f;
    return look;
}

void PlaceMerchant(engine::Scene& scene, const engine::DataNode& data) {
    const glm::vec3 at = data["position"].Vec3();
    const VillagerLook look = ReadLook(data["look"]);
    auto& root = scene.CreateObject(data["id"].NonEmptyString());
    root.layer = CharacterLayer;
    root.GetTransform().localPosition = at;
    root.GetTransform().SetLocalEulerAngles({0, 180, 0});
    VillagerFigure::Build(scene, root, look);
    // The capsule's centre sits at half its height, so its foot stays at the object's origin, the
    // position from the data, whatever look.height is.
    root.AddComponent<engine::CapsuleCollider>(kFigureRadius * look.width, kFigureHeight * look.height)
        .SetCenter({0, kFigureHeight * look.height / 2, 0});
    auto& animator = root.AddComponent<engine::Animator>();
    animator.root = &root;
    // The swaying idle plays on its own; he has no hop to time.
    VillagerAnimation::AddClips(animator, "sway", 0.8f);
    root.AddComponent<Merchant>();

    // He stands under the front of his stall's awning. The stall's solid block reaches him, so
    // nobody walking by (the village's map knows nothing of it) squeezes in between and sticks.
    auto& stall = scene.CreateObject("MerchantStall");
    stall.layer = ObstacleLayer;
    // The stall stands 1 back along z and its box is 1.5 deep, so the block runs from 1.75 to 0.25
    // behind the merchant's position. Moving one number without the other changes that gap.
    stall.GetTransform().localPosition = at + glm::vec3(0, 0, -1.f);
    stall.AddComponent<engine::MeshRenderer>(TradeLooks::Stall(), PropMaterial());
    stall.AddComponent<engine::BoxCollider>(glm::vec3(3.f, 1.f, 1.5f)).SetCenter({0, 0.5f, 0});
}

void OpenShop(engine::Scene& scene, const engine::DataNode& data) {
    auto& shop = scene.CreateObject("ItemShop").AddComponent<ItemShop>();
    // This key must differ from those used for the god and the shrine, or streams with equal seeds
    // would draw in step.
    shop.random.Seed(scene.GetRandom().DeriveSeed(0x5709));
    shop.stock.pool = Resources(data["pool"], ItemShop::OfferCount);
    shop.stock.lowestPrice = data["lowestPrice"].FloatBetween(0, 10);
    shop.stock.highestPrice = data["highestPrice"].FloatBetween(0, 10);
    // Equal shares are allowed and fix each price at that share; reversed ones would hand
    // GenerateItems a range with its ends swapped.
    if (shop.stock.highestPrice < shop.stock.lowestPrice) data["highestPrice"].Fail("must not be below lowestPrice");
}

// The god lives on its building's site; each level's model passes a tap on to it.
void WakeCactusGod(engine::Scene& scene) {
    auto& manager = BuildingManager::Instance();
    // Without the god's building or its first level model there is simply no god, and the rest of
    // Install goes on. BuildingManager must have filled cactusGodArray before this runs.
    if (!manager.cactusGod || manager.cactusGodArray.empty() || !manager.cactusGodArray.front()) return;
    engine::Object* site = manager.cactusGodArray.front()->Parent();
    if (!site) return;
    auto& god = site->AddComponent<CactusGod>();
    god.cactusGod = manager.cactusGod;
    god.ankhRandom.Seed(scene.GetRandom().DeriveSeed(0xcac7));
    auto& life = site->AddComponent<CactusGodAnimation>();
    life.levels = manager.cactusGodArray;
    god.animator = &life;
    for (auto& level : manager.cactusGodArray)
        if (level) level->AddComponent<CactusGodAltar>().god = &god;
}

void RaiseShrine(engine::Scene& scene, const engine::DataNode& data) {
    const glm::vec3 at = data["position"].Vec3();
    auto& object = scene.CreateObject("TimeShrine");
    object.layer = ObstacleLayer;
    object.GetTransform().localPosition = at;
    object.GetTransform().SetLocalEulerAngles({0, 15, 0});
    object.AddComponent<engine::MeshRenderer>(TradeLooks::Shrine(), PropMaterial());
    object.AddComponent<engine::BoxCollider>(glm::vec3(3.f, TradeLooks::ShrineHeight, 2.4f))
        .SetCenter({0, TradeLooks::ShrineHeight / 2, 0});
    auto& marker = scene.CreateObject("GiftReady", &object);
    marker.GetTransform().localPosition = {0, 4.1f, 0};
    // A material of its own rather than PropMaterial(), because the glow set next would otherwise
    // light up the stall and the shrine too.
    auto& markerLook = marker.AddComponent<engine::MeshRenderer>(TradeLooks::GiftMarker(),
                                                                 std::make_shared<engine::Material>(glm::vec4(1.f)));
    markerLook.GetMaterial().emission = {0.25f, 0.2f, 0.05f, 0};
    auto& anchor = scene.CreateObject("LabelAnchor", &object);
    anchor.GetTransform().localPosition = {0, TradeLooks::ShrineHeight + 1.3f, 0};

    auto& shrine = object.AddComponent<TimeShrine>();
    // The lower bound of 0.001 hours is 3.6 seconds, which rules out a wait of zero.
    shrine.durationHours = data["durationHours"].FloatBetween(0.001f, 48);
    shrine.possibleGifts = Resources(data["possibleGifts"], 1);
    shrine.giftRandom.Seed(scene.GetRandom().DeriveSeed(0x61f7));
    shrine.notification = &marker;
    shrine.labelAnchor = &anchor;
    shrine.guid = TimeShrine::GuidOf("TimeShrine");

    // Walking past it for the first time brings up its help box.
    auto& help = scene.CreateObject("TimeShrineHelp");
    help.layer = AggroLayer;
    help.GetTransform().localPosition = at;
    help.AddComponent<engine::SphereCollider>(data["helpRadius"].FloatBetween(1, 20)).SetTrigger(true);
    help.AddComponent<TutorialTrigger>();
}

void AddScreens(engine::Scene& scene, const ResourceData* flower) {
    auto& templates = scene.Templates();
    templates.Register("ShopUi", &ShopUi::Build);
    templates.Register("MerchantChoice", &MerchantChoice::Build);
    templates.Register("TimeShrineUi", &TimeShrineUi::Build);
    // The lambda keeps the flower pointer for as long as the template is registered, so the
    // ResourceData has to outlive it. Setting cactusFlower right after Build gives the window its
    // price before Start reads it.
    templates.Register("CactusGodUi", [flower](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        engine::Object& made = CactusGodUi::Build(s, parent);
        made.GetComponent<CactusGodUi>()->cactusFlower = flower;
        return made;
    });
}

engine::StateValue ShopState() {
    engine::StateValue offers = engine::StateValue::Array();
    for (const ItemOffer& offer : ItemShop::GetItems()) {
        engine::StateValue entry = engine::StateValue::Object();
        entry["resourceName"] = offer.resourceName;
        entry["cost"] = offer.cost;
        offers.Push(std::move(entry));
    }
    engine::StateValue shop = engine::StateValue::Object();
    shop["offers"] = std::move(offers);
    shop["restockIn"] = ItemShop::SecondsToRestock();
    return shop;
}

engine::StateValue ShrineState(engine::Scene& scene) {
    auto* shrine = scene.FindComponent<TimeShrine>();
    if (!shrine) return engine::StateValue(nullptr);
    engine::StateValue state = engine::StateValue::Object();
    // Rounded to a tenth of an hour: 1.26 becomes 12.6, then 13, then 1.3.
    state["remaining"] = std::round(shrine->GetHoursLeft().count() * 10) / 10;
    state["ready"] = shrine->IsComplete();
    return state;
}

// "forward 600" or "back 7200": the desktop's clock jumps, as a changed clock or time zone
// would make it. From then on the clock stands where it was put.
void ClockCommand(engine::Scene& scene, const std::string& arguments) {
    const auto blank = arguments.find(' ');
    const std::string way = arguments.substr(0, blank);
    const std::string amount = blank == std::string::npos ? "" : arguments.substr(blank + 1);
    long long seconds = 0;
    // On its own, from_chars would accept "-5" and read 12 from "12x" without an error; the digit
    // test refuses both, and a second blank as well. A number too large for long long passes that
    // test and is caught through error instead.
    const bool digits = !amount.empty() && amount.find_first_not_of("0123456789") == std::string::npos;
    auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), seconds);
    if ((way != "forward" && way != "back") || !digits || error != std::errc() || seconds > 10LL * 365 * 24 * 3600)
        throw std::runtime_error("clock: say clock forward SECONDS or clock back SECONDS (whole seconds, at most ten years)");
    scene.Time().wall.Advance(std::chrono::seconds(way == "forward" ? seconds : -seconds));
}

}  // namespace

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    const engine::DataNode data = installer.Data("trade.json");
    AddScreens(scene, Resource(data["cactusGod"]["offering"]));
    PlaceMerchant(scene, data["merchant"]);
    OpenShop(scene, data["shop"]);
    WakeCactusGod(scene);
    RaiseShrine(scene, data["timeShrine"]);

    installer.AddState("shop", [] { return ShopState(); });
    // These lambdas outlive Install, but the captured reference leads to the scene itself, so they
    // hold for as long as the scene does. The shop's reader needs no capture because it goes
    // through the ItemShop singleton.
    installer.AddState("shrine", [&scene] { return ShrineState(scene); });
    installer.AddCommand("clock", [&scene](const std::string& arguments) { ClockCommand(scene, arguments); });
}

}  // namespace quorrin::trade
