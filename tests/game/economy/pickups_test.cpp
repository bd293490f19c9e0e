/*
 * Plays in the real world to check how things on the ground are grown, dropped, thrown, collected
 * and paid out. Tests press Play, clear the enemies away, put pickups down and bring a body to
 * them: the player by the stick, other bodies by setting their position frame by frame. Results
 * are read from the static services, the visible texts, the reported state and the save file.
 * Waits are chosen to fall clearly before or after the moment a timer or animation is due, so
 * changing a duration in the game means changing them here too.
 */
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_system.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/companion_roster.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/lootable.h"
#include "game/economy/physics_tools.h"
#include "game/economy/pickup.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/resource_spawners.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/ui_state.h"
#include "support/walker.h"
#include "game/enemies/enemy_spawner.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using testing_support::Walker;

// The inventory key for flowers, shared by wild flowers, dropped ones and farm cacti, which all
// count as the same resource.
const ResourceStruct kFlower(std::string("Cactus Flower"));

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class PickupWorldTest : public testing_support::WorldTest {
protected:
    engine::Scene& Scene() { return game->scene; }

    void Play() {
        // A failed ASSERT_TRUE leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(Scene().GetSystem<engine::UiSystem>()->QueueClick("Play", Scene().GetInput()));
        Seconds(2);
        Alone();
        Seconds(0.5);
    }
    // The gatherer is watched on its own: wandering enemies (placed by the random source, so
    // anywhere) would start fights, and the first-fight warning would stop the game.
    void Alone() {
        // Stopped before the kill, so that nothing spawns afterwards to replace what was removed.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
    }
    // A pickup made from its template, lying at `at`.
    engine::Object& Drop(const std::string& kind, glm::vec3 at) {
        // The kind is the template's name without its folder: "Stone" makes "Pickup/Stone".
        // InWorld counts by the same word.
        auto& item = Scene().Instantiate("Pickup/" + kind);
        // Set before any frame runs on the item, so it starts its life at the place asked for.
        item.GetTransform().localPosition = at;
        return item;
    }
    // Walks `body` in a straight line to `to` at a brisk 5 m/s, a frame at a time.
    void WalkTo(engine::Object& body, glm::vec3 to) {
        // Moves the body by its transform alone, without input or steering, which suits bodies
        // that have no controller.
        auto& t = body.GetTransform();
        while (glm::distance(t.localPosition, to) > 0.01f) {
            const glm::vec3 step = to - t.localPosition;
            // 5 m/s at 60 frames a second is about 0.083 m a frame, so a walk of 3 m takes about
            // 36 frames and passes through the pickup's surroundings instead of jumping over them.
            const float most = 5.f / 60.f;
            // The last step is whatever is left, so the body lands exactly on the target and
            // cannot swing to and fro around it.
            t.localPosition += glm::length(step) > most ? glm::normalize(step) * most : step;
            Frames(1);
        }
        // Gives the world time to handle the touch before the test looks at the result.
        Frames(2);
    }
    // The real player, put down at `at` and steered with the stick to `to`, as a player would.
    void PlayerWalks(glm::vec3 at, glm::vec3 to) {
        PlayerController::Instance().PlaceAt(at);
        Frames(2);
        auto& input = Scene().GetInput();
        // At most 1200 frames, 20 s of play, so a player who gets stuck ends the walk and the
        // test's own checks report it.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            // Read again every frame, so the steering corrects itself if the player is pushed off
            // the line.
            const glm::vec3 here = PlayerController::Position();
            const glm::vec2 toward(to.x - here.x, -(to.z - here.z));  // the stick's up is -z
            // Arrival is judged on the ground plane only, within 0.3 m. Stopping here also keeps a
            // zero vector from being normalised below.
            if (glm::length(toward) < 0.3f) break;
            input.SetStick(glm::normalize(toward));
            Frames(1);
        }
        // The stick is released before the closing frames, so the player comes to rest near the
        // target.
        input.SetStick({0, 0});
        Frames(10);
    }
    // A lane south of the village with nothing in the way: z = 14, x from 6 to 28.
    static glm::vec3 Lane(float x) { return {x, 0, 14}; }
    // A collected pickup may still be in the scene for a while, so those collected or being
    // destroyed are left out.
    int InWorld(const std::string& kind) {
        int count = 0;
        for (auto* pickup : Scene().FindComponents<Pickup>())
            if (pickup->Kind() == kind && !pickup->IsCollected() && !pickup->GetObject().IsDestroying()) ++count;
        return count;
    }
};

TEST_F(PickupWorldTest, WalkingIntoAFlowerAddsItSavesAndItsSpotRegrowsAtItsNextCheck) {
    Launch();
    Play();
    auto* spawner = Scene().FindObject("Outskirts 1")->GetComponent<RandomResourceSpawner>();
    // Narrowed to one kind before the first check, so that whatever grows is a flower.
    spawner->pool = {"Pickup/Cactus Flower"};
    Seconds(24.5);  // the first check comes 12 to 24 s after the spot starts
    ASSERT_TRUE(spawner->currentResource) << "the spot has grown its flower";
    const glm::vec3 flower = spawner->currentResource->GetTransform().Position();

    // Standing 4 m away must not collect anything; the count of 0 makes the later 1 the work of
    // the walk.
    PlayerController::Instance().PlaceAt(flower + glm::vec3(4, 0, 0));
    Frames(2);
    EXPECT_EQ(ResourceInventory::CountResources(kFlower), 0);
    PlayerWalks(flower + glm::vec3(4, 0, 0), flower);
    EXPECT_EQ(ResourceInventory::CountResources(kFlower), 1);
    EXPECT_TRUE(Has(VisibleTexts(), "Cactus Flower")) << "the pickup card says what was found";
    auto sounds = WorldScene::State()["sounds"].Items();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& s) { return s.AsText() == "pickup"; }))
        << "and a sound that it was";
    EXPECT_FALSE(spawner->currentResource) << "the flower left the world";
    // Nothing here asks for a save, so finding the flower in the file shows that collecting wrote
    // it.
    auto saved = BinaryDataSaver::ReadFile(SaveFile());
    ASSERT_TRUE(saved && saved->inventory && saved->inventory->Size() == 1);
    EXPECT_EQ(saved->inventory->elements[0]->amount, 1);

    // It comes back at the spot's next minutely check, not before.
    PlayerController::Instance().PlaceAt(flower + glm::vec3(6, 0, 0));
    // Read from the timer because the walk has used up an unknown part of the minute. With 40 s
    // remaining, the spot must be empty at 39.5 s and grown at 40.5 s.
    const double next = Scene().GetTimers().Remaining("CheckSpawn", spawner);
    // Leaves room for the half second taken off below, so the first look really comes before the
    // check.
    ASSERT_GT(next, 1.0);
    Seconds(next - 0.5);
    EXPECT_FALSE(spawner->currentResource);
    Seconds(1);
    EXPECT_TRUE(spawner->currentResource);
    // Long enough for another minutely check while the flower still lies there; the player is 6 m
    // off and does not pick it.
    Seconds(61);
    EXPECT_EQ(spawner->GetObject().Children().size(), 1u) << "a spot holds one pickup at a time";
}

TEST_F(PickupWorldTest, ACompanionCollectsForThePlayerAndOtherBodiesCollectNothing) {
    Launch();
    Play();
    // The flowers lie 6 m apart and are approached across the lane, so a body going to one does
    // not brush another.
    const glm::vec3 a = Lane(10), b = Lane(16), c = Lane(22);
    Drop("Cactus Flower", a);
    Drop("Cactus Flower", b);
    Drop("Cactus Flower", c);
    Frames(2);

    auto& scarab = Walker(Scene(), "Scarab", a + glm::vec3(0, 0, 3));
    WalkTo(scarab, a);
    EXPECT_EQ(ResourceInventory::CountResources(kFlower), 0) << "a creature walking through leaves it";

    auto& tobbin = Walker(Scene(), "Tobbin", b + glm::vec3(0, 0, 3));
    // Besides its name, this component is what sets this walker apart from the scarab that left
    // its flower lying.
    tobbin.AddComponent<CompanionRoster>();
    WalkTo(tobbin, b);
    EXPECT_EQ(ResourceInventory::CountResources(kFlower), 1) << "a companion picks it for the player";

    // The player and a companion stepping on one flower in the same step pick it once.
    PlayerController::Instance().PlaceAt(c + glm::vec3(0, 0, 3));
    tobbin.GetTransform().localPosition = c + glm::vec3(0, 0, -3);
    Frames(2);
    // Both bodies are set straight onto the flower before the next frame runs. Walking there could
    // bring one a frame earlier and miss the case. A flower counted twice would make the total 3.
    PlayerController::Instance().PlaceAt(c);
    tobbin.GetTransform().localPosition = c;
    Frames(3);
    EXPECT_EQ(ResourceInventory::CountResources(kFlower), 2);
}

TEST_F(PickupWorldTest, GoldPickupsPayTheirWorthAndSayWhatWasFound) {
    Launch();
    Play();
    struct Case {
        const char* kind;
        std::uint32_t worth;
        const char* shown;
    };
    // The pile stands last because its popup stops game time, which would hold up any walk after
    // it. It pays the same 10 as medium gold but shows its own text.
    const Case cases[] = {{"Small Gold", 5, "5 Gold"}, {"Medium Gold", 10, "10 Gold"}, {"Large Gold", 25, "25 Gold"},
                          {"Gold Pile", 10, "A forgotten purse of old coins!"}};
    // Places run from 10 to 22 in steps of 4, inside the clear lane, and each walk starts 3 m
    // before its pickup.
    float x = 10;
    for (const auto& c : cases) {
        const glm::vec3 at = Lane(x);
        x += 4;
        Drop(c.kind, at);
        Frames(1);
        // The balance carries over between cases, so each is judged by the difference.
        const std::uint32_t before = EconomySystem::GetGold();
        PlayerWalks(at - glm::vec3(3, 0, 0), at);
        EXPECT_EQ(EconomySystem::GetGold(), before + c.worth) << c.kind;
        Seconds(0.6);
        EXPECT_TRUE(Has(VisibleTexts(), c.shown)) << c.kind;
    }
    // Only the pile says so in a popup, which holds the game until it is collected.
    EXPECT_TRUE(Has(LiveScreenNames(), "PopupInfoUi"));
    EXPECT_TRUE(Has(VisibleTexts(), "Found Something!"));
    EXPECT_EQ(Scene().Time().game.timeScale, 0);
    ASSERT_TRUE(Scene().GetSystem<engine::UiSystem>()->QueueClick("Collect", Scene().GetInput()));
    Seconds(1);
    EXPECT_EQ(Scene().Time().game.timeScale, 1);
}

TEST_F(PickupWorldTest, PickupsPopInSpinAndAreCountedByKindInTheState) {
    Launch();
    Play();
    // The world may already hold stones of its own, so only the increase is checked.
    const int stonesBefore = InWorld("Stone");
    auto& stone = Drop("Stone", {20, 0, 40});
    Drop("Stone", {22, 0, 40});
    Drop("Large Gold", {24, 0, 40});
    Frames(1);
    EXPECT_LT(stone.GetTransform().localScale.x, 0.5f) << "it grows out of the sand";
    // Taken after the first frame, as the start of the spin being measured.
    const glm::quat before = stone.GetTransform().localRotation;
    Seconds(0.75);
    EXPECT_NEAR(stone.GetTransform().localScale.x, 1.f, 1e-3f);
    // The inverse of the old rotation times the new one is the turn made in between: 0.75 s at 60
    // degrees a second gives 45.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * stone.GetTransform().localRotation));
    EXPECT_NEAR(turned, 45.f, 3.f) << "60 degrees a second";

    auto state = WorldScene::State();
    EXPECT_EQ(state["pickups"]["Stone"].AsInteger(), stonesBefore + 2);
    EXPECT_GE(state["pickups"]["Large Gold"].AsInteger(), 1);
}

TEST_F(PickupWorldTest, FarmCactiRegrowOnTheirSpotsAWhileAfterBeingPicked) {
    // The farm is written into the save before Launch, so the game starts with it already built.
    authored.ownedBuildings->Add(BuildingSaveData(std::string("cactusFarm"), 1));
    BinaryDataSaver::SaveData(authored);
    Launch();
    Play();
    // Together with the time spent in Play this passes the 24 s within which a bed grows its
    // cactus.
    Seconds(24);
    auto spots = Scene().FindComponents<CactusSpawner>();
    ASSERT_EQ(spots.size(), 3u) << "the first farm has three beds; hidden levels grow nothing";
    for (auto* spot : spots) EXPECT_TRUE(spot->currentCactus);

    auto* spot = spots[0];
    const glm::vec3 cactus = spot->currentCactus->GetTransform().Position();
    // Across the bed, so the walk passes no other cactus.
    const glm::vec3 across = spot->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    PlayerWalks(cactus + across * 2.5f, cactus);
    EXPECT_EQ(ResourceInventory::CountResources(kFlower), 1) << "a farm cactus gives its flower";
    PlayerController::Instance().PlaceAt(cactus + glm::vec3(0, 0, 6));
    EXPECT_FALSE(spot->currentCactus);
    // 11.5 s stays below the 12 s minimum even with the closing frames of the walk added; the
    // further 12.8 s bring it to 24.3 s, past the latest moment.
    Seconds(11.5);
    EXPECT_FALSE(spot->currentCactus) << "not before 12 s";
    Seconds(12.8);
    EXPECT_TRUE(spot->currentCactus) << "by 24 s it is back";
}

TEST_F(PickupWorldTest, AHealthPotionHopsOutAndHealsATenthButNeverBeyondFull) {
    Launch();
    Play();
    struct Case {
        float before, after;  // of the full health
    };
    const Case cases[] = {{0.5f, 0.6f}, {0.95f, 1.f}};  // 95 % asks for 105 %: the health keeps its limit
    const float full = PlayerCombat::MaxHealth();
    float x = 2;
    for (const auto& c : cases) {
        // Out in the desert, where nothing else heals the player.
        auto& potion = Scene().Instantiate("HealthPotion");
        potion.GetTransform().localPosition = {x, 0, -36};
        // Early enough to catch the potion still in the air.
        Seconds(0.25);
        EXPECT_GT(potion.GetTransform().Position().y, 0.2f) << "it hops out of the creature";
        Seconds(3);
        // The hop moves the potion, so the walk is aimed at where it came down and not where it
        // was made.
        const glm::vec3 landed = potion.GetTransform().Position();
        PlayerController::Instance().PlaceAt(landed + glm::vec3(-3, 0, 0));
        Frames(2);
        // Set just before the walk, so the potion is the only thing that changes it in between.
        PlayerCombat::SetHealth(c.before * full);
        PlayerWalks(landed + glm::vec3(-3, 0, 0), landed);
        EXPECT_NEAR(PlayerCombat::Health(), c.after * full, 1e-3f) << c.before;
        EXPECT_TRUE(Has(VisibleTexts(), "Health Potion"));
        x += 8;
    }
}

TEST_F(PickupWorldTest, LootDropsByChanceAndThrownThingsFlyAndLand) {
    Launch();
    Play();
    auto& goblin = Scene().CreateObject("Goblin");
    goblin.GetTransform().localPosition = {40, 0, -40};
    auto& loot = goblin.AddComponent<Lootable>();
    loot.lootToDrop = {"Pickup/Bone", "Pickup/Small Gold"};
    struct Case {
        float chance, draw;
        bool drops;
    };
    // A draw above the chance drops nothing: chance 1 always drops, chance 0 only on a draw of 0.
    const Case cases[] = {{1, 1, true}, {1, 0.3f, true}, {0, 0, true}, {0, 0.01f, false}, {0.5f, 0.6f, false}};
    for (const auto& c : cases) {
        // Both kinds are counted together, because this case is about whether something drops and
        // not which.
        const int before = InWorld("Bone") + InWorld("Small Gold");
        loot.dropChance = c.chance;
        // The first number is held against the chance, the second picks the item and matters only
        // when the first passes.
        Scene().GetRandom().Script({c.draw, 0.9f});
        loot.DropLoot();
        Frames(1);
        EXPECT_EQ(InWorld("Bone") + InWorld("Small Gold") - before, c.drops ? 1 : 0) << c.chance << " " << c.draw;
    }
    // Choosing from an empty list merely yields nothing, but a creature carrying such a list must
    // throw, even at chance 1.
    loot.lootToDrop.clear();
    loot.dropChance = 1;
    EXPECT_THROW(loot.DropLoot(), std::logic_error) << "a creature with nothing to drop is an authoring fault";

    auto& thrown = Drop("Dates", {40, 0, -44});
    PhysicsTools::RandomThrow(thrown, true, true, 1);
    Seconds(0.2);
    EXPECT_GT(thrown.GetTransform().Position().y, 0.3f) << "up it goes";
    Seconds(4);
    const glm::vec3 landed = thrown.GetTransform().Position();
    EXPECT_LT(landed.y, 0.6f) << "and down it comes";
    // Only x and z are measured; the height has its own check above.
    EXPECT_LT(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(40, -44)), 4.f) << "not far off";
}

}  // namespace
