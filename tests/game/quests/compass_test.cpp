/*
 * Runs the campaign world frame by frame and checks what the quest compass reports for the flower
 * and farm quests. The tests place or destroy pickups, add resources or raise a building, run at
 * least one frame so the compass can catch up, then look the reading up again by quest id. A null
 * reading means the quest has no pointer, either for want of a target or because it can be
 * collected.
 */
#include <glm/geometric.hpp>

#include "game/combat/player_controller.h"
#include "game/economy/pickup.h"
#include "game/quests/quest_compass.h"
#include "game/quests/quest_waypoints.h"
#include "tests/game/quests/quests_fixture.h"

namespace {

using namespace quorrin;
using testing_support::CampaignTest;

class CompassTest : public CampaignTest {
protected:
    const QuestCompass::Reading* ReadingOf(const std::string& id) {
        // The result points at an element of the compass's readings, not at a copy, so fetch it
        // again once frames have run.
        for (const auto& reading : QuestCompass::Instance().Readings())
            if (reading.quest->id == id) return &reading;
        return nullptr;
    }
    engine::Object& Flower(glm::vec3 at) {
        auto& item = game->scene.Instantiate("Pickup/Cactus Flower");
        item.GetTransform().SetPosition(at);
        Frames(1);
        return item;
    }
};

// The flower quest points at the nearest flower: a marker while it is on the screen, an arrow
// toward it while it is not, nothing once the quest can be collected.
TEST_F(CompassTest, AnItemQuestPointsAtItsNearestPickupUntilItIsDone) {
    Play();
    // Pickups already in the world could lie nearer than the flowers placed below, so they go
    // first.
    for (auto* pickup : game->scene.FindComponents<Pickup>()) game->scene.Destroy(pickup->GetObject());
    Frames(1);
    EXPECT_EQ(ReadingOf("a_bloom_for_luck"), nullptr) << "no flower anywhere: nothing to point at";

    const glm::vec3 player = PlayerController::Position();
    // The far flower is placed first, so a compass that kept the first one placed would report 120
    // instead of 3.
    Flower(player + glm::vec3(120, 0, 0));
    engine::Object& nearFlower = Flower(player + glm::vec3(3, 0, 0));
    Frames(1);
    const auto* near = ReadingOf("a_bloom_for_luck");
    ASSERT_NE(near, nullptr);
    EXPECT_NEAR(near->distance, 3, 0.5f) << "the nearer of the two";
    EXPECT_TRUE(near->onScreen);

    game->scene.Destroy(nearFlower);
    Frames(2);
    const auto* far = ReadingOf("a_bloom_for_luck");
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->onScreen) << "a hundred and twenty units off lies beyond the screen";
    EXPECT_GT(far->direction.x, 0.7f) << "the arrow points toward it, to the right";

    // The far flower still lies in the world, so the reading can vanish only because the quest now
    // has its three flowers.
    ResourceInventory::Add(Item("Cactus Flower"), 3);
    Frames(1);
    EXPECT_EQ(ReadingOf("a_bloom_for_luck"), nullptr) << "a quest that can be collected shows no pointer";
}

// A building quest points at its building's plot until the building stands.
TEST_F(CompassTest, ABuildingQuestPointsAtThePlotUntilItIsBuilt) {
    Play();
    const auto* farm = ReadingOf("the_first_farm");
    ASSERT_NE(farm, nullptr);
    for (const auto& [data, plot] : BuildingManager::Instance().plots) {
        if (data->buildingId == "cactusFarm") {
            EXPECT_NEAR(glm::distance(farm->target, plot->GetTransform().Position()), 0, 0.01f);
        }
    }
    Own("cactusFarm", 1);
    Frames(1);
    EXPECT_EQ(ReadingOf("the_first_farm"), nullptr);
}

// Two quests whose targets lie the same way off the screen show two arrows side by side, not one
// on the other.
TEST_F(CompassTest, ArrowsOfQuestsTheSameWayStandApart) {
    Play();
    for (auto* pickup : game->scene.FindComponents<Pickup>()) game->scene.Destroy(pickup->GetObject());
    Frames(1);
    const auto* farm = ReadingOf("the_first_farm");
    ASSERT_NE(farm, nullptr);
    ASSERT_FALSE(farm->onScreen) << "the plot lies off the screen at the start";
    const glm::vec3 player = PlayerController::Position();
    // Dropping the height keeps the flower level with the player, 60 units along the farm's
    // bearing.
    glm::vec3 way = farm->target - player;
    way.y = 0;
    Flower(player + glm::normalize(way) * 60.f);
    Frames(1);
    farm = ReadingOf("the_first_farm");
    const auto* flower = ReadingOf("a_bloom_for_luck");
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(flower, nullptr);
    ASSERT_FALSE(flower->onScreen);
    // For unit directions, a dot product above 0.99 allows about 8 degrees between them, so the
    // gap has to come from arrowAt and not from turning an arrow.
    EXPECT_GT(glm::dot(farm->direction, flower->direction), 0.99f) << "both point the same way";
    EXPECT_GE(glm::distance(farm->arrowAt, flower->arrowAt), 99.f) << "yet their arrows stand apart";
}

}  // namespace
