/*
 * Starts the whole game in a test world and follows buildings from the save record through
 * loading, buying, the cutscene and the notification badge to the walking map. Tests either put
 * levels into the `authored` record and launch from it, or start a game and buy through the
 * architect's cards. Results are read back from the managers, the live scene and the save file, so
 * the three have to agree. Changes to `authored` count from the next LaunchWith on, and enemies
 * are cleared in Play before a test begins its own steps.
 */
#include "engine/nav/navigation.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/ui_system.h"
#include "game/combat/combat_automation.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/ui_state.h"
#include "game/ui/world_labels.h"
#include "game/buildings/architect_ui.h"
#include "game/buildings/building_cutscene_ui.h"
#include "game/buildings/building_manager.h"
#include "game/buildings/building_notification_ui.h"
#include "game/enemies/enemy_spawner.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

ResourceStruct Key(const char* name) { return ResourceStruct(std::string(name)); }

class BuildingsTest : public testing_support::WorldTest {
protected:
    engine::Scene& Scene() { return game->scene; }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }
    // The clearing comes after the three seconds, so that enemies which appeared during them go
    // too.
    void Play() {
        Click("Play");
        Seconds(3);
        Alone();
        Seconds(0.5);
    }
    // The gatherer is watched on its own: wandering enemies (placed by the random source, so
    // anywhere) would start fights, and the first-fight warning would stop the game.
    void Alone() {
        // Spawning stops before the killing, or a new enemy could take the place of a dead one.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
    }
    // Changes the record in memory and nothing else; LaunchWith has to follow. It appends, so the
    // same id given twice makes two entries.
    void Own(const char* id, std::uint32_t level) { authored.ownedBuildings->Add(BuildingSaveData(std::string(id), level)); }
    void LaunchWith() {
        // Saved first, because the launch is what reads the record.
        BinaryDataSaver::SaveData(authored);
        Launch();
    }
    // The names in the "sounds" list of the world's state. The state is kept in a local for as
    // long as the loop reads from it.
    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        const auto state = WorldScene::State();
        for (const auto& clip : state.Find("sounds")->Items()) sounds.push_back(clip.AsText());
        return sounds;
    }
    // The id must be one the manager knows: the result of Find is dereferenced unchecked.
    const BuildingData& Kind(const char* id) { return *BuildingManager::Instance().Find(id); }
    // The card of a building in the open architect window, or null if there is none. Cards being
    // destroyed are passed over, so a window that was just closed does not answer for a new one.
    // Look the card up again after reopening instead of keeping the pointer.
    BuildingBlueprintUi* Card(const char* id) {
        for (auto* card : Scene().FindComponents<BuildingBlueprintUi>())
            if (card->data && card->data->buildingId == id && !card->GetObject().IsDestroying()) return card;
        return nullptr;
    }
    // Which level objects of a building show: "010" is level 2 of three.
    std::string Shown(const std::vector<engine::Handle<engine::Object>>& levels) {
        std::string shown;
        // An empty handle counts as not shown, so the text has one character for each level
        // whether or not its object exists.
        for (const auto& level : levels) shown += level && level->ActiveSelf() ? '1' : '0';
        return shown;
    }
    // Exactly what the next level of `id` costs, and not a coin more.
    void Afford(const char* id) {
        const auto& kind = Kind(id);
        // The present level is also the index of the next price: at level 0 the first build costs
        // goldCost[0], at level 1 the upgrade costs goldCost[1]. A building at its highest level
        // has no next entry, so Afford must not be called for it.
        const auto level = static_cast<std::size_t>(BuildingManager::BuildingLevel(id));
        const std::uint32_t gold = EconomySystem::GetGold();
        // Tops up and takes nothing away: with 25 gold held and a price of 20, the 25 stay. The
        // comparison also guards the subtraction, which is unsigned and would wrap to a huge sum.
        if (gold < kind.goldCost[level]) EconomySystem::AddGold(kind.goldCost[level] - gold);
        for (const auto& need : kind.additionalRequiredResources[level]) {
            const int held = ResourceInventory::CountResources(ResourceStruct(*need.resource));
            if (held < need.amount) ResourceInventory::Add(ResourceStruct(*need.resource), need.amount - held);
        }
    }
};

TEST_F(BuildingsTest, TheQueriesReadTheSavedLevels) {
    Own("cactusFarm", 2);
    Own("shaman", 1);
    LaunchWith();
    EXPECT_EQ(BuildingManager::BuildingLevel("cactusFarm"), 2);
    EXPECT_EQ(BuildingManager::BuildingLevel("camelFarm"), 0);
    EXPECT_EQ(BuildingManager::BuildingLevel("CactusFarm"), 0) << "ids compare exactly";
    EXPECT_TRUE(BuildingManager::BuildingOwned("shaman"));
    EXPECT_FALSE(BuildingManager::BuildingOwned("friendStatue"));
    // 2 for the cactus farm and 1 for the shaman.
    EXPECT_EQ(BuildingManager::TotalBuildingLevel(), 3);
    EXPECT_EQ(BuildingManager::DifferentBuildings(), 5) << "whatever is owned";
    EXPECT_EQ(BuildingManager::GetStatueLevel(), 0);
    auto state = WorldScene::State()["buildings"];
    EXPECT_EQ(state["cactusFarm"].AsInteger(), 2);
    EXPECT_FALSE(state.Contains("camelFarm")) << "absent when not built";
}

TEST_F(BuildingsTest, ALoadShowsEachBuildingAtItsLevelWithoutACutscene) {
    Own("shaman", 3);
    Own("cactusFarm", 1);
    LaunchWith();
    // A first build in play has its cutscene up within two frames, so the same wait gives a
    // wrongly started one the time to appear before the checks below.
    Frames(2);
    auto& manager = BuildingManager::Instance();
    EXPECT_EQ(Shown(manager.shamanArray), "001");
    EXPECT_EQ(Shown(manager.cactusFarmArray), "100");
    EXPECT_EQ(Shown(manager.camelArray), "000");
    EXPECT_FALSE(Has(LiveScreenNames(), "BuildingCutsceneUi"));
    EXPECT_FALSE(CutsceneCamera::IsShowing());
}

TEST_F(BuildingsTest, TheBuyButtonSaysWhatCanBeDone) {
    Own("friendStatue", 3);
    Own("shaman", 1);
    LaunchWith();
    Play();
    EconomySystem::AddGold(25);  // 50: the farm's 20 and the god's 15, not the camel farm's 60
    // Enough stone for the farm or the god, which ask 2 each, while 2 flowers leave the god one
    // short. That separates a lack of resources from a lack of gold.
    ResourceInventory::Add(Key("Stone"), 3);
    ResourceInventory::Add(Key("Cactus Flower"), 2);
    Click("build");
    Frames(2);
    struct Case {
        const char* id;
        const char* caption;
        const char* level;
    };
    // Gold is judged before resources, and the highest level before either. The shaman is owned
    // and still shows the gold caption: "Upgrade" appears once the price can be paid, as the end
    // of this test checks.
    const Case cases[] = {
        {"cactusFarm", "Build", "0 / 3"},             // 20 gold and 2 stone: affordable
        {"cactusGod", "Missing resources", "0 / 3"},  // the gold is there, 3 flowers are not
        {"camelFarm", "Need more gold", "0 / 3"},      // short of gold, whatever else is short
        {"shaman", "Need more gold", "1 / 3"},
        {"friendStatue", "Max Level", "3 / 3"},
    };
    for (const auto& c : cases) {
        auto* card = Card(c.id);
        ASSERT_TRUE(card) << c.id;
        EXPECT_EQ(card->buyText->Text(), c.caption) << c.id;
        EXPECT_EQ(card->level->Text(), c.level) << c.id;
        // "Build" is the one caption in this table that allows a press; an affordable upgrade is
        // not among the cases.
        EXPECT_EQ(card->buyButton->interactable, std::string(c.caption) == "Build") << c.id;
    }
    EXPECT_FALSE(Card("friendStatue")->goldGroup->ActiveSelf()) << "no price at the highest level";
    EXPECT_TRUE(Card("cactusGod")->goldGroup->ActiveSelf());
    EXPECT_EQ(Card("cactusGod")->cost->Text(), "15");
    // The god asks 3 flowers (2 held) and 2 stone (3 held): the short one is the red one.
    std::vector<const IconNumberUi*> lines;
    // The need lines are direct children of the card and come in the order of the building's list,
    // so index 0 is the flowers and index 1 the stone.
    for (auto* child : Card("cactusGod")->GetObject().Children())
        if (auto* line = child->GetComponent<IconNumberUi>()) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The line shows the amount asked, 3, and not the 2 held.
    EXPECT_EQ(lines[0]->iconText->Text(), "3");
    // Only the red channel is compared, with a gap between the two limits, so the exact shades may
    // change without breaking the test.
    EXPECT_GT(lines[0]->iconText->color.r, 0.6f);
    EXPECT_LT(lines[1]->iconText->color.r, 0.5f);

    Afford("shaman");
    // The window is closed and opened again so that the caption comes from a card made after the
    // shaman became affordable.
    Click("Close");
    Seconds(1);
    Click("build");
    EXPECT_EQ(Card("shaman")->buyText->Text(), "Upgrade") << "an owned building is upgraded";
}

TEST_F(BuildingsTest, BuyingTakesExactlyThePriceRaisesTheLevelAndARestartShowsIt) {
    Launch();
    Play();
    // A new game's 25 gold already covers the price of 20, so this adds just the 2 stone. They are
    // used up by the purchase, which is why the stone count below is 0.
    Afford("cactusFarm");
    ResourceInventory::Add(Key("Clay"), 5);
    // Read after Afford, so the difference checked below is the purchase alone.
    const auto gold = EconomySystem::GetGold();
    Click("build");
    Click("Build");  // the first card: the cactus farm
    Frames(2);
    EXPECT_EQ(BuildingManager::BuildingLevel("cactusFarm"), 1);
    EXPECT_EQ(EconomySystem::GetGold(), gold - 20);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Stone")), 0);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Clay")), 5) << "only what the level asks";
    EXPECT_TRUE(Has(LiveScreenNames(), "BuildingCutsceneUi")) << "a first build is celebrated";
    EXPECT_FALSE(Has(LiveScreenNames(), "PopupInfoUi"));
    EXPECT_EQ(Scene().Time().game.timeScale, 1) << "the architect let go of the time stop";

    // The test itself saves nothing: what is in the file was written by the purchase.
    auto saved = BinaryDataSaver::ReadFile(SaveFile());
    // The conditions run from left to right, so the list is not touched unless the file was read
    // and has one. The assert also keeps elements[0] below within range.
    ASSERT_TRUE(saved && saved->ownedBuildings && saved->ownedBuildings->Size() == 1);
    EXPECT_EQ(saved->ownedBuildings->elements[0]->level, 1u);
    EXPECT_EQ(saved->gold, gold - 20);

    // A second start, this time from the file the purchase wrote.
    Launch();
    EXPECT_EQ(BuildingManager::BuildingLevel("cactusFarm"), 1);
    EXPECT_EQ(Shown(BuildingManager::Instance().cactusFarmArray), "100");
}

TEST_F(BuildingsTest, TooLittleGoldOrTooFewResourcesBuysNothing) {
    struct Case {
        std::uint32_t gold;
        int flowers, stone;
        const char* what;
    };
    // The god's first shrine asks 15 gold, 3 flowers and 2 stone.
    const Case cases[] = {{10, 3, 2, "gold short by 5"}, {20, 2, 2, "a flower short"}, {20, 3, 1, "a stone short"}};
    for (const auto& c : cases) {
        // Without this, gold and resources from the case before would carry over and could make up
        // the shortage.
        std::filesystem::remove(SaveFile());  // a new game each time
        Launch();
        Play();
        const std::uint32_t now = EconomySystem::GetGold();
        // Brings the gold to exactly the case's amount, and at most one of the two lines acts.
        // From 25, the first case removes 15 to reach 10. The comparisons keep the unsigned
        // differences from wrapping.
        if (now > c.gold) EconomySystem::RemoveGold(now - c.gold);
        if (now < c.gold) EconomySystem::AddGold(c.gold - now);
        ResourceInventory::Add(Key("Cactus Flower"), c.flowers);
        ResourceInventory::Add(Key("Stone"), c.stone);
        Click("build");
        auto* god = Card("cactusGod");
        ASSERT_TRUE(god) << c.what;
        // A copy of the whole record, so a partial payment would show, such as gold taken before
        // the flowers were found to be short.
        const auto before = GameManager::SaveData();
        // Calling the request directly goes round the button's `interactable` state, so the
        // refusal has to come from the purchase code itself.
        god->BuyRequest();  // a press the button would not even take
        Frames(2);
        EXPECT_EQ(GameManager::SaveData(), before) << c.what;
        EXPECT_EQ(BuildingManager::BuildingLevel("cactusGod"), 0) << c.what;
        EXPECT_TRUE(Has(LiveScreenNames(), "ArchitectUi")) << "the window stays open: " << c.what;
    }
}

TEST_F(BuildingsTest, TheFirstBuildIsCelebratedOnceAndUpgradesShowAPopupInstead) {
    Launch();
    Play();
    auto& manager = BuildingManager::Instance();
    Afford("camelFarm");
    Click("build");
    Card("camelFarm")->BuyRequest();
    Frames(2);
    EXPECT_EQ(Shown(manager.camelArray), "100");
    EXPECT_TRUE(CutsceneCamera::IsShowing());
    EXPECT_TRUE(BottomMenuUi::IsHidden());
    EXPECT_FALSE(PlayerController::Instance().allowMovement_) << "the player stands and watches";
    EXPECT_TRUE(Has(Sounds(), "low_rumble")) << "the ground rumbles";
    for (const char* effect : {"magicField", "hugeSparkles", "firework", "upgradeParticles"})
        EXPECT_TRUE(Scene().FindObject(effect)) << effect;
    // The cutscene is checked along its timeline: the confetti rain is there about 2.9 seconds in,
    // the explosion and the fanfare by about 3.7. Changing the length of its steps means changing
    // these waits.
    Seconds(2.9);
    EXPECT_TRUE(Scene().FindObject("confettiRain"));
    Seconds(0.8);
    EXPECT_TRUE(Scene().FindObject("confettiExplosion"));
    EXPECT_TRUE(Has(Sounds(), "fanfare")) << "and it ends on a cheer";
    // Index 0 is the level 1 object, the one that grows during the cutscene; a scale of 1 is its
    // full size.
    auto& farm = *manager.camelArray[0];
    EXPECT_NEAR(farm.GetTransform().localScale.x, 1.f, 1e-3f) << "it rose out of the ground";
    EXPECT_FALSE(PlayerController::Instance().allowMovement_) << "until the panel is answered";
    Click("Continue");
    EXPECT_FALSE(CutsceneCamera::IsShowing()) << "the camera comes back";
    EXPECT_TRUE(PlayerController::Instance().allowMovement_) << "and so does walking";
    EXPECT_FALSE(Has(LiveScreenNames(), "BuildingCutsceneUi"));
    // Camera and walking are back at once, but the bottom menu is given a second to return.
    Seconds(1);
    EXPECT_FALSE(BottomMenuUi::IsHidden());

    // The farm is at level 1 now, so Afford pays for the second entry of its price list.
    Afford("camelFarm");
    Click("build");
    Card("camelFarm")->BuyRequest();
    Frames(2);
    EXPECT_EQ(Shown(manager.camelArray), "010");
    EXPECT_FALSE(Has(LiveScreenNames(), "BuildingCutsceneUi")) << "an upgrade has no cutscene";
    EXPECT_FALSE(CutsceneCamera::IsShowing());
    EXPECT_TRUE(Has(VisibleTexts(), "Building Upgraded!"));
    EXPECT_TRUE(Has(VisibleTexts(), "Upgraded the Camel Farm"));
    Click("Awesome!");
    Seconds(1);

    // The third purchase reaches the highest level. From here on there is no next price, so
    // nothing more is afforded.
    Afford("camelFarm");
    Click("build");
    Card("camelFarm")->BuyRequest();
    Seconds(1);
    Click("Awesome!");
    Seconds(1);
    Click("build");
    EXPECT_EQ(Card("camelFarm")->buyText->Text(), "Max Level");
    EXPECT_FALSE(BuildingManager::CanBuy(Kind("camelFarm"))) << "whatever the gold";
}

TEST_F(BuildingsTest, TheBadgeFollowsAffordabilityAndIsCheckedAfreshWhenTheArchitectCloses) {
    Launch();
    Play();
    EXPECT_FALSE(BuildingNotificationUi::IsVisible()) << "25 gold and an empty pack buy nothing";
    // With the 25 gold of a new game, 2 stone are what the farm still lacked.
    ResourceInventory::Add(Key("Stone"), 2);
    EXPECT_TRUE(BuildingNotificationUi::IsVisible()) << "the cactus farm: 20 gold and 2 stone";
    Seconds(0.6);
    EXPECT_NEAR(BuildingNotificationUi::Instance().img->rect.scale.x, 1.f, 0.05f);

    // 25 less 10 leaves 15, under the farm's 20. It would do for the god, but there are no flowers
    // yet.
    EconomySystem::RemoveGold(10);
    EXPECT_FALSE(BuildingNotificationUi::IsVisible());
    EconomySystem::AddGold(200);  // now the farm and the cactus god's gold, with stone for the farm
    EXPECT_TRUE(BuildingNotificationUi::IsVisible());
    // Enough for both buildings in turn. The farm takes 20 of 215 gold and 2 of 5 stone, leaving
    // 195 gold, 3 stone and 4 flowers; the god asks 15, 2 and 3.
    ResourceInventory::Add(Key("Stone"), 3);
    ResourceInventory::Add(Key("Cactus Flower"), 4);

    Click("build");
    Card("cactusFarm")->BuyRequest();
    Frames(2);
    EXPECT_TRUE(BuildingManager::CanBuy(Kind("cactusGod")));
    EXPECT_TRUE(BuildingNotificationUi::IsVisible()) << "checked afresh as the architect closes: the god can be bought";
    // Taking the gold alone is enough to clear the badge, though stone and flowers are still held.
    EconomySystem::RemoveGold(EconomySystem::GetGold());
    EXPECT_FALSE(BuildingNotificationUi::IsVisible()) << "nothing left to buy";
}

TEST_F(BuildingsTest, ASavedListIsMendedToTheNearestStateTheVillageCanShow) {
    // Each entry has a different kind of damage except the first farm, which is sound and gives
    // the repeated one something to be merged with.
    auto& owned = *authored.ownedBuildings;
    owned.Add(BuildingSaveData(std::string("windmill"), 2));      // a kind this village has no place for
    owned.Add(BuildingSaveData(std::string("shaman"), 9));        // above its highest level, 3
    owned.Add(BuildingSaveData(std::string("cactusFarm"), 1));
    owned.Add(std::nullopt);                                      // a hole in the list
    owned.Add(BuildingSaveData(std::string("cactusFarm"), 2));    // listed twice
    owned.Add(BuildingSaveData(std::string("cactusGod"), 0));     // owned but never built
    owned.Add(BuildingSaveData(std::nullopt, 1));                 // a null name
    authored.gold = 77;
    LaunchWith();
    Frames(2);

    auto& manager = BuildingManager::Instance();
    EXPECT_EQ(BuildingManager::BuildingLevel("shaman"), 3);
    EXPECT_EQ(Shown(manager.shamanArray), "001");
    EXPECT_EQ(BuildingManager::BuildingLevel("cactusFarm"), 2) << "the higher of the two";
    EXPECT_EQ(Shown(manager.cactusFarmArray), "010");
    EXPECT_FALSE(BuildingManager::BuildingOwned("cactusGod"));
    EXPECT_EQ(Shown(manager.cactusGodArray), "000");
    EXPECT_EQ(EconomySystem::GetGold(), 77u) << "the rest of the record is kept";

    // Seven entries went in and five are left, in their old order. The second farm is merged into
    // the first, and the god at level 0 is dropped. The windmill, the hole and the null name stay
    // in the record, though the village shows nothing for them.
    const auto& mended = GameManager::SaveData().ownedBuildings->elements;
    ASSERT_EQ(mended.size(), 5u);
    EXPECT_EQ(mended[0]->buildingId, "windmill") << "unknown kinds are kept as they were";
    EXPECT_EQ(mended[0]->level, 2u);
    EXPECT_EQ(mended[1]->level, 3u);
    EXPECT_EQ(mended[2]->buildingId, "cactusFarm");
    EXPECT_FALSE(mended[3].has_value());
    EXPECT_FALSE(mended[4]->buildingId.has_value());
    auto state = WorldScene::State()["buildings"];
    // The windmill is kept in the save but not reported as a building of the village.
    EXPECT_EQ(state.Keys(), (std::vector<std::string>{"cactusFarm", "shaman"}));

    // A list that is not there at all becomes an empty one.
    authored.ownedBuildings.reset();
    LaunchWith();
    ASSERT_TRUE(GameManager::SaveData().ownedBuildings.has_value());
    EXPECT_TRUE(GameManager::SaveData().ownedBuildings->Empty());
}

}  // namespace

namespace {

using namespace quorrin;

// The walking map under the village's solids: a walker is never led into a stall, a shrine or
// a building, and the map follows a building put up during play.
class WalkingMapTest : public BuildingsTest {
protected:
    const engine::Navigation& Nav() { return *Scene().GetSystem<engine::Navigation>(); }
    // The height is set to 0 before the lookup, so only x and z of the point matter.
    bool Walkable(const glm::vec3& at) { return Nav().SamplePosition({at.x, 0, at.z}, 0.5f).found; }
    // A name that is not in the scene gives a point a million units out instead of a null access.
    glm::vec3 At(const char* name) {
        engine::Object* object = Scene().FindObject(name);
        return object ? object->GetTransform().Position() : glm::vec3(1e6f);
    }
};

TEST_F(WalkingMapTest, HasNoGroundInsideTheVillagesSolidsAndGotoWalksRoundABuilding) {
    Own("camelFarm", 1);
    LaunchWith();
    // The saved farm goes into the map by a rebuild in the background, in its time.
    Frames(engine::Navigation::kRebuildFrames + 1);
    ASSERT_NE(Nav().Mesh(), nullptr);
    // The front of the array is the level 1 object, the one a farm saved at level 1 shows.
    const glm::vec3 farm = BuildingManager::Instance().camelArray.front()->GetTransform().Position();
    for (const glm::vec3& solid : {At("MerchantStall"), At("TimeShrine"), At("VillageProtector"), At("Well"), farm})
        EXPECT_FALSE(Walkable(solid)) << "ground at " << solid.x << ", " << solid.z;
    EXPECT_TRUE(Walkable(farm + glm::vec3(6, 0, 0))) << "the open sand beside the farm";

    // From the well to the far side of the farm, as the crow flies straight through it.
    Play();
    const glm::vec3 well = At("Well");
    // The direction from the well through the farm, flat and of length 1, so that `reach` below is
    // a distance in world units.
    const glm::vec3 away = glm::normalize(glm::vec3(farm.x - well.x, 0, farm.z - well.z));
    glm::vec3 behind = farm;
    // Steps outwards from the farm's centre at 2, 2.5, 3 and so on until there is ground. Running
    // out at 15 leaves `behind` unwalkable, which the assert catches.
    for (float reach = 2; reach < 15 && !Walkable(behind); reach += 0.5f) behind = farm + away * reach;
    ASSERT_TRUE(Walkable(behind));
    // Goto is given an object's name, so the goal needs an object standing there.
    Scene().CreateObject("BehindTheFarm").GetTransform().localPosition = behind;
    // Starts 2.5 to the side of the well, since the well itself has no ground. The place is passed
    // as text, x and z with a space between.
    CombatAutomation::Teleport(Scene(), std::to_string(well.x + 2.5f) + " " + std::to_string(well.z));
    Seconds(0.5);
    CombatAutomation::Goto(Scene(), "BehindTheFarm");
    // No frames are run after Goto, so the walk has to be finished when it returns.
    const glm::vec3 here = PlayerController::Position();
    EXPECT_LE(glm::distance(glm::vec2(here.x, here.z), glm::vec2(behind.x, behind.z)), CombatAutomation::kArrivalDistance);
}

TEST_F(WalkingMapTest, ABuildingPutUpDuringPlayLeavesTheMapAtTheEndOfItsCutscene) {
    Launch();
    Play();
    // The position is the parent's, because no level of the farm is up yet.
    const glm::vec3 farm = BuildingManager::Instance().camelArray.front()->Parent()->GetTransform().Position();
    ASSERT_TRUE(Walkable(farm)) << "an empty plot is walked over";
    // Counted after the start, so rebuilds belonging to the launch do not enter the comparison.
    const int rebuilds = Nav().RebuildCount();
    // Goes straight to the manager, which needs neither gold nor the architect window.
    BuildingManager::UpgradeOrAddBuilding(BuildingSaveData(std::string("camelFarm"), 1), true);
    Seconds(1);
    EXPECT_TRUE(Walkable(farm)) << "while it grows the map waits";
    // Five seconds in all, past the cutscene's effects. The panel is not answered here, so the
    // rebuild must not depend on the player pressing Continue.
    Seconds(4);
    // Exactly one rebuild for the whole building, not one for each step of its growth.
    EXPECT_EQ(Nav().RebuildCount(), rebuilds + 1);
    EXPECT_FALSE(Walkable(farm));
    EXPECT_TRUE(std::filesystem::exists(folder / "cache" / "navmesh-village.bin"));
}

}  // namespace
