/*
 * Exercises the game's shared services through their static calls: time stops, weighted chance,
 * singletons, inventory, resource lookup, gold, tutorials and buildings. Random draws are scripted
 * where a result depends on them. Saving is deferred to the end of a frame, so tests change state,
 * run a frame and then look at the save file. To prove that something does not save, they delete
 * the file first and check that it stays gone.
 */
#include "services_fixture.h"

#include "game/buildings/building_manager.h"
#include "game/save/binary_data_saver.h"
#include "game/villagers/tutorial_system.h"

namespace {

using namespace quorrin;
using testing_support::ServicesTest;

TEST_F(ServicesTest, TimeStopHoldsUntilTheLastCallerContinues) {
    auto& a = h.scene.CreateObject("a");
    auto& b = h.scene.CreateObject("b");
    auto scale = [&] { return h.scene.Time().game.timeScale; };
    TimeManager::Stop(a);
    TimeManager::Stop(b);
    TimeManager::Continue(a);
    EXPECT_EQ(scale(), 0.f);
    EXPECT_TRUE(TimeManager::IsPaused());
    TimeManager::Continue(b);
    EXPECT_EQ(scale(), 1.f);
    // Stops are kept per caller and not counted: two stops by the same object are undone by one
    // continue, while stops by two objects need a continue from each.
    TimeManager::Stop(a);
    TimeManager::Stop(a);
    TimeManager::Continue(a);
    EXPECT_EQ(scale(), 1.f) << "a caller is held once however often it stops";
}

TEST_F(ServicesTest, FakeRandomGuaranteesAHitAfterThresholdMisses) {
    h.scene.GetRandom().Script(std::vector<float>(20, 1.f));  // never below any chance
    std::vector<bool> results;
    for (int i = 0; i < 10; ++i) results.push_back(FakeRandom::Test("healthDrop", 0.25f));
    // With a chance of 0.25 and every draw a miss, four misses make the fifth call a hit. The
    // count then starts over, so the ten calls hit at indices 4 and 9.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));

    h.scene.GetRandom().Script({1.f});
    EXPECT_FALSE(FakeRandom::Test("sure", 1.f)) << "chance 1 misses only on a draw of exactly 1";
    EXPECT_TRUE(FakeRandom::Test("sure", 1.f));
}

TEST_F(ServicesTest, SingletonsFailWithoutInstanceAndDuplicatesRemoveThemselves) {
    auto& second = h.scene.CreateObject("second");
    second.AddComponent<TimeManager>();
    engine::Handle<engine::Object> secondHandle(second);
    h.Frame();
    // The handle is to the object, so a duplicate takes its whole object with it and not just the
    // component. The removal is complete after one frame.
    EXPECT_FALSE(secondHandle);
    EXPECT_NE(&TimeManager::Instance(), nullptr);

    h.scene.Clear();
    try {
        TimeManager::Instance();
        // FAIL returns from the test without throwing, so it cannot land in the catch below. An
        // exception of another type would escape the catch and fail the test as well.
        FAIL() << "no error";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "No TimeManager in current scene");
    }
}

TEST_F(ServicesTest, InventoryAddsRemovesAndSavesLines) {
    int added = 0;
    auto connection = ResourceInventory::Instance().onItemAdd.Connect([&] { ++added; });
    ResourceInventory::Add(Key("Cactus Flower"), 3);
    EXPECT_EQ(added, 1);
    h.Frame();  // the save is written at the end of the frame
    auto saved = BinaryDataSaver::LoadData(GameManager::SaveData());
    ASSERT_TRUE(saved && saved->inventory);
    ASSERT_EQ(saved->inventory->Size(), 1u);
    EXPECT_EQ(saved->inventory->elements[0]->amount, 3);

    // Removing more than is held is allowed: 3 minus 5 ends at 0, and the entry itself disappears,
    // so neither the count of types nor the saved list keeps an empty line.
    ResourceInventory::Remove(Key("Cactus Flower"), 5);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Cactus Flower")), 0);
    EXPECT_EQ(ResourceInventory::CountDifferentResources(), 0);
    h.Frame();
    saved = BinaryDataSaver::LoadData(GameManager::SaveData());
    EXPECT_EQ(saved->inventory->Size(), 0u);
    EXPECT_EQ(added, 1) << "removals raise nothing";

    std::filesystem::remove(SaveFile());
    ResourceInventory::Remove(Key("Ankh"), 1);
    h.Frame();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "removing a type not held does not save";
}

TEST_F(ServicesTest, InventoryOrderReusesTheLastFreedSlot) {
    ResourceInventory::Add(Key("Cactus Flower"), 1);
    ResourceInventory::Add(Key("Ankh"), 1);
    ResourceInventory::Add(Key("Stone"), 1);
    ResourceInventory::Remove(Key("Cactus Flower"), 1);
    // Cactus Flower held the first slot, so the next new type takes that place instead of going to
    // the end. The saved list follows the same order, which makes the slot order part of what is
    // written to disk.
    ResourceInventory::Add(Key("Moonstone"), 2);
    std::vector<std::string> order;
    for (const auto* e : ResourceInventory::Get().Entries()) order.push_back(*e->first.resourceName);
    EXPECT_EQ(order, (std::vector<std::string>{"Moonstone", "Ankh", "Stone"}));
    h.Frame();
    auto saved = BinaryDataSaver::LoadData(GameManager::SaveData());
    EXPECT_EQ(*saved->inventory->elements[0]->data.resourceName, "Moonstone");
}

TEST_F(ServicesTest, InventoryQueries) {
    EXPECT_TRUE(ResourceInventory::HasResources({}));
    // Being held is a condition of its own, so even a required amount of 0 fails for a missing
    // type, whereas an empty list of requirements passes.
    EXPECT_FALSE(ResourceInventory::HasResources({{Type(1), 0}})) << "a type not held is never enough";
    ResourceInventory::Add(Key("Ankh"), 2);
    EXPECT_TRUE(ResourceInventory::HasResources({{Type(1), 2}}));
    EXPECT_FALSE(ResourceInventory::HasResources({{Type(1), 2}, {Type(2), 1}}));

    // The filter lists types to leave out. Ankh is the one type held, so excluding it leaves
    // nothing to draw from, and that is an error instead of a null result.
    EXPECT_THROW(ResourceInventory::GetRandomOwnedResourceFilter({Type(1)}), std::out_of_range);
    ResourceInventory::Add(Key("Stone"), 1);
    // The draw is random, so it is repeated to make it unlikely that an ignored filter passes by
    // luck.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ResourceInventory::GetRandomOwnedResourceFilter({Type(1)}), Type(2));

    ResourceInventory::Remove({{Type(1), 1}, {Type(2), 1}});
    EXPECT_EQ(ResourceInventory::CountResources(Key("Ankh")), 1);
    EXPECT_EQ(ResourceInventory::CountResources(Key("Stone")), 0);
}

TEST_F(ServicesTest, LookupFindsByNameAndDrawsCommonTypes) {
    EXPECT_EQ(ResourceLookup::GetResourceData("Ankh"), Type(1));
    EXPECT_EQ(ResourceLookup::GetResourceData("ankh"), nullptr) << "names compare case-sensitively";
    h.scene.GetRandom().Script({0.f, 0.999f});
    EXPECT_EQ(ResourceLookup::GetRandomCommonResource(), Type(0));
    EXPECT_EQ(ResourceLookup::GetRandomCommonResource(), Type(3)) << "no rare types: every type is common";

    // Each draw of 0 takes the first type still available, giving 0, 1, 2. Drawing with
    // replacement would give Type(0) three times.
    h.scene.GetRandom().Script({0.f, 0.f, 0.f});
    auto drawn = ResourceLookup::GetRandomResources({Type(0), Type(1), Type(2)}, 3);
    EXPECT_EQ(drawn, (std::vector<const ResourceData*>{Type(0), Type(1), Type(2)})) << "draws without replacement";
}

TEST_F(ServicesTest, GoldChangesShowRaiseThenSave) {
    int raised = 0;
    std::uint32_t seenByListener = 0;
    auto connection = EconomySystem::Instance().onGoldChange.Connect([&] {
        ++raised;
        seenByListener = EconomySystem::GetGold();
        if (raised == 1) {
            EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "listeners run before the file is written";
        }
    });
    // A change of zero still raises the event and still saves.
    EconomySystem::AddGold(0);
    EXPECT_EQ(raised, 1);
    h.Frame();
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EconomySystem::AddGold(50);
    EconomySystem::RemoveGold(20);
    EXPECT_EQ(seenByListener, 30u);
    h.Frame();
    EXPECT_EQ(BinaryDataSaver::LoadData(GameManager::SaveData())->gold, 30u);

    std::filesystem::remove(SaveFile());
    EconomySystem::SetGold(7);
    h.Frame();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "SetGold does not save";
    // The four raises are the adds of 0 and 50, the removal of 20 and SetGold, which notifies
    // listeners even though it writes nothing.
    EXPECT_EQ(raised, 4);
}

TEST_F(ServicesTest, TutorialAndBuildingSavePoints) {
    TutorialSystem::MarkSeen("jobs");
    h.Frame();
    std::filesystem::remove(SaveFile());
    TutorialSystem::MarkSeen("jobs");
    h.Frame();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a known tutorial does not save";

    BuildingManager::RecordLevel(BuildingSaveData(std::string("farm"), 1));
    // Recording a known building updates its entry in place: farm goes from level 1 to 3 and keeps
    // index 0, and shaman is appended after it.
    BuildingManager::RecordLevel(BuildingSaveData(std::string("farm"), 3));
    BuildingManager::RecordLevel(BuildingSaveData(std::string("shaman"), 1));
    auto& owned = GameManager::OwnedBuildings();
    ASSERT_EQ(owned.Size(), 2u);
    EXPECT_EQ(owned.elements[0]->level, 3u);
    EXPECT_EQ(*owned.elements[1]->buildingId, "shaman");
}

}  // namespace
