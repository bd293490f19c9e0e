/*
 * Checks the villagers as a player meets them: who stands in the village, how they turn, wave and
 * talk, and how the instructor leads to the job board. Tests place the player at an offset from a
 * villager, let time run, tap the villager on screen and then look at directions, the dialogue,
 * the live screens or the wave count. The seen list links the runs, since an introduction heard
 * once is skipped after a relaunch. Time must pass between a move and its check, because turning,
 * waving and opening screens happen over frames.
 */
#include <filesystem>

#include <glm/geometric.hpp>

#include "engine/core/data_reader.h"
#include "engine/render/animator.h"
#include "game/villagers/npc.h"
#include "game/villagers/villager.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::QuestsTest;

class VillagerTest : public QuestsTest {
protected:
    engine::Object& Villager(const std::string& id) {
        engine::Object* villager = Scene().FindObject(id);
        EXPECT_NE(villager, nullptr) << id;
        return *villager;
    }
    // Height is dropped before normalising, so a dot product of two such directions compares the
    // heading alone. A result above 0.99 means they differ by less than about 8 degrees.
    glm::vec3 Facing(const std::string& id) {
        glm::vec3 f = Villager(id).GetTransform().Forward();
        return glm::normalize(glm::vec3(f.x, 0, f.z));
    }
    // The point must not lie straight above or below the villager, since a flattened vector of
    // length zero has no direction.
    glm::vec3 Toward(const std::string& id, const glm::vec3& point) {
        glm::vec3 d = point - Villager(id).GetTransform().Position();
        return glm::normalize(glm::vec3(d.x, 0, d.z));
    }
    // The offset is along the world's axes, whichever way the villager is facing.
    glm::vec3 Beside(const std::string& id, const glm::vec3& offset) {
        return Villager(id).GetTransform().Position() + offset;
    }
    // Looked up on each call, so no pointer is carried over from one launch to the next.
    MissionInstructor& Ramla() { return *Villager("Ramla").GetComponent<MissionInstructor>(); }
};

TEST_F(VillagerTest, EveryAuthoredVillagerStandsInTheVillageWithItsDialogue) {
    Launch();
    // The villagers of data/villagers.json: the other Npcs (the upgrade wizard, ...) are no
    // talkers and are tested with their own folders.
    const auto authored =
        engine::DataNode::Load(std::filesystem::path(QUORRIN_TEST_DATA_DIR) / "villagers.json")["villagers"];
    int villagers = 0, instructors = 0;
    for (const auto& entry : authored.Items()) {
        auto* npc = Villager(entry["id"].String()).GetComponent<Npc>();
        ASSERT_NE(npc, nullptr) << entry["id"].String();
        ++villagers;
        EXPECT_NE(npc->dialogue, nullptr);
        EXPECT_GE(npc->dialogue->dialogueSegments.size(), 3u) << npc->GetObject().Name();
        EXPECT_NE(npc->GetObject().FindDescendant("Head"), nullptr);
        // The instructor is an Npc as well, so she counts in both totals.
        if (dynamic_cast<MissionInstructor*>(npc)) ++instructors;
    }
    // Without this lower bound an empty list would pass, as the loop would have checked nobody.
    EXPECT_GE(villagers, 4);
    EXPECT_EQ(instructors, 1);
}

TEST_F(VillagerTest, VillagersTurnToAPlayerNearbyAndBackUnlessTheyNeverTurn) {
    Play();
    const glm::vec3 rest = Npc::RestingDirection();
    EXPECT_GT(glm::dot(Facing("Tamun"), rest), 0.99f) << "at rest they look towards the village camera";

    // About 3.6 units away (the root of 9 + 4), inside the range at which he turns. The later spot
    // at (-5, 0, -2) is about 5.4 away and outside it.
    const glm::vec3 near = Beside("Tamun", {-3, 0, -2});
    Player(near);
    Seconds(2);
    EXPECT_GT(glm::dot(Facing("Tamun"), Toward("Tamun", near)), 0.99f);

    Player(Beside("Tamun", {-5, 0, -2}));  // beyond about 4.5
    Seconds(2);
    EXPECT_GT(glm::dot(Facing("Tamun"), rest), 0.99f);

    // Only about 2.2 units away, closer than the spot that made Tamun turn, so distance cannot be
    // why the potter stays put.
    const glm::vec3 potter = Beside("Bakir", {2, 0, -1});
    const glm::vec3 before = Facing("Bakir");
    Player(potter);
    Seconds(2);
    EXPECT_GT(glm::dot(Facing("Bakir"), before), 0.999f) << "the potter keeps to his clay";
}

TEST_F(VillagerTest, TheInstructorIntroducesHerselfThenOpensTheBoardEveryTime) {
    Play();
    Player(Beside("Ramla", {1, 0, 2}));
    Frames(2);
    TapObject("Ramla");
    ASSERT_TRUE(DialogueManager::InDialogue());
    EXPECT_EQ(DialogueManager::Instance().currentDialogueSegment->dialogueSpeaker->speakerName, "Ramla");
    // The id is added when the introduction starts, not when it ends. The next test depends on
    // this when it stops a run halfway through.
    EXPECT_TRUE(Seen("ramla_intro")) << "heard from the first tap";
    EXPECT_FALSE(Live("JobBoardUi"));
    FinishDialogue();
    Frames(1);
    EXPECT_TRUE(Live("JobBoardUi")) << "the board opens when the introduction ends";
    Seconds(0.6);
    Board().Close();
    Seconds(0.6);

    // With the introduction already seen, the tap skips the dialogue and leads straight to the
    // board.
    TapObject("Ramla");
    EXPECT_FALSE(DialogueManager::InDialogue());
    Frames(1);
    EXPECT_TRUE(Live("JobBoardUi"));
    Seconds(0.6);
    TapObject("Ramla");
    EXPECT_EQ(Scene().FindComponents<JobBoardUi>().size(), 1u) << "a tap while the board is open does nothing";
}

TEST_F(VillagerTest, AnIntroductionHeardInAnEarlierRunIsNotRepeated) {
    Play();
    TapObject("Ramla");
    ASSERT_TRUE(DialogueManager::InDialogue());
    Frames(2);  // the run ends in the middle of it; the seen list was saved

    Play();
    TapObject("Ramla");
    EXPECT_FALSE(DialogueManager::InDialogue());
    Frames(1);
    EXPECT_TRUE(Live("JobBoardUi"));
}

TEST_F(VillagerTest, TapsFromFarAwaySayComeCloser) {
    Play();
    Player(Beside("Sefa", {0, 0, 12}));
    Frames(2);
    // The lower lift aims the tap at 0.6 above the villager's origin instead of the usual 1.
    TapObject("Sefa", 0.6f);
    EXPECT_FALSE(DialogueManager::InDialogue());
    Seconds(0.4);
    EXPECT_TRUE(Visible("Come closer")) << "a tap from too far is answered";
    Player(Beside("Sefa", {0, 0, 3}));
    Frames(2);
    TapObject("Sefa", 0.6f);
    EXPECT_TRUE(DialogueManager::InDialogue());
    Seconds(0.7);
    EXPECT_TRUE(Visible("Sefa"));
}

TEST_F(VillagerTest, WalkingUpTwiceWithinFiveSecondsWavesOnce) {
    Play();
    const glm::vec3 away = Beside("Ramla", {0, 0, 10});
    const glm::vec3 near = Beside("Ramla", {0, 0, 2});
    // Counted from here, she waves between 0.5 and 1 second, and the second approach ends at 2
    // seconds, well within the five. The third starts at 7 seconds, at least six after that wave,
    // so it earns a new one.
    Player(away);
    Seconds(0.5);
    Player(near);
    Seconds(0.5);
    EXPECT_EQ(Ramla().WaveCount(), 1);
    EXPECT_NE(Scene().FindObject("hearts"), nullptr) << "hearts over her wave";
    Player(away);
    Seconds(0.5);
    Player(near);
    Seconds(0.5);
    EXPECT_EQ(Ramla().WaveCount(), 1) << "not again within five seconds";
    Player(away);
    Seconds(5);
    Player(near);
    Seconds(0.5);
    EXPECT_EQ(Ramla().WaveCount(), 2);
}

TEST_F(VillagerTest, TheInstructorsNoticeShowsWhileAJobCanBeDeliveredAndSheCheersADelivery) {
    Play();
    // Marked as seen before the board opens, so the starter gift cannot make a job deliverable and
    // the first tutorial step cannot block the press on Deliver.
    SeeJobTutorial();
    Frames(1);
    EXPECT_FALSE(Ramla().NotificationShown()) << "a new game has nothing to deliver";
    Give("Copper", 1);  // a pickup that makes nothing deliverable
    Frames(1);
    EXPECT_FALSE(Ramla().NotificationShown());

    const MissionData first = MissionGenerator::Missions()[0];
    // Hands over exactly what the first job asks for, which is enough to make it deliverable.
    for (const auto& pair : first.requiredResources) Give(pair.resource->resourceName, pair.amount);
    Frames(1);
    EXPECT_TRUE(Ramla().NotificationShown());
    OpenBoard();
    Click("Deliver");
    // Both reactions are looked for right after the click, with no further wait, while they are
    // still going on.
    EXPECT_TRUE(Ramla().anim->IsPlaying(VillagerAnimation::Spin));
    EXPECT_NE(Scene().FindObject("hearts"), nullptr) << "hearts around her";
}

}  // namespace
