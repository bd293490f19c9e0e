#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/nav/navigation.h"
#include "game/combat/combat_automation.h"
#include "engine/ui/ui_system.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/puzzles/world_puzzles.h"
#include "game/ui/popup_info_ui.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using testing_support::WorldTest;

// The real world, as the game builds it.
class PuzzleWorldTest : public WorldTest {
protected:
    void Play() {
        Launch();
        auto* ui = game->scene.GetSystem<engine::UiSystem>();
        ASSERT_TRUE(ui->QueueClick("Play", game->scene.GetInput()));
        Seconds(4);
    }
    // The player steps onto a spot, as the automation's teleport puts it there. A popup up at
    // that moment holds game time, and the physics with it, until it is read.
    void StepOnto(glm::vec3 spot) {
        CombatAutomation::Teleport(game->scene, std::to_string(spot.x) + " " + std::to_string(spot.z));
        Frames(3);
    }
    void StepOntoTheStone(const WorldPuzzle& stone) {
        StepOnto(stone.GetObject().GetTransform().Position() + glm::vec3(0, 0, 1.9f));
        if (!PuzzleUi::Instance().inPuzzleMode) {
            ClosePopups();
            Frames(3);
        }
    }
    // Reads every popup away: the found one, and whatever else came up (a monster that spotted
    // the player brings a warning), pressing each one's button as a player would.
    void ClosePopups() {
        for (int i = 0; i < 5 && PopupInfoUi::Exists() && PopupInfoUi::Instance().IsShowing(); ++i) {
            game->RealSeconds(0.6);
            ASSERT_TRUE(game->scene.GetSystem<engine::UiSystem>()->QueueClick("Close", game->scene.GetInput()));
            Frames(1);
        }
        game->RealSeconds(0.6);
    }
};

TEST_F(PuzzleWorldTest, FivePuzzlesAndTheirThirtyFivePiecesLieWhereAPlayerCanWalk) {
    Launch();
    const auto stones = game->scene.FindComponents<WorldPuzzle>();
    const auto pieces = game->scene.FindComponents<MysteryPiece>();
    EXPECT_GE(stones.size(), 5u);
    EXPECT_EQ(pieces.size(), stones.size() * 7);
    auto* navigation = game->scene.GetSystem<engine::Navigation>();
    ASSERT_NE(navigation, nullptr);
    for (auto* piece : pieces) {
        glm::vec3 at = piece->GetObject().GetTransform().Position();
        auto hit = navigation->SamplePosition(at, 1.5f);
        EXPECT_TRUE(hit.found) << piece->GetObject().Name() << " lies off the walkable ground";
    }
    for (auto* stone : stones) {
        glm::vec3 at = stone->GetObject().GetTransform().Position() + glm::vec3(0, 0, 2.6f);
        EXPECT_TRUE(navigation->SamplePosition(at, 1.5f).found) << stone->GetObject().Name() << " cannot be walked up to";
    }
}

// A route past a stone goes round it: a walk led straight through would stay pressed against
// its side (the player on a path, a Tobbin following one).
TEST_F(PuzzleWorldTest, RoutesPastAStoneGoRoundIt) {
    Launch();
    auto* navigation = game->scene.GetSystem<engine::Navigation>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(navigation->Mesh(), nullptr);
    for (auto* stone : game->scene.FindComponents<WorldPuzzle>()) {
        const engine::Transform& placed = stone->GetObject().GetTransform();
        const glm::mat4 toStone = glm::inverse(placed.WorldMatrix());
        auto inside = [&](const glm::vec3& at) {
            const glm::vec3 local = glm::vec3(toStone * glm::vec4(at, 1.f));
            return std::abs(local.x) < 1.3f && std::abs(local.z) < 0.9f;
        };
        for (const glm::vec3& side : {glm::vec3(0, 0, 4.5f), glm::vec3(4.5f, 0, 0)}) {
            const glm::vec3 from = glm::vec3(placed.WorldMatrix() * glm::vec4(side, 1.f));
            const glm::vec3 to = glm::vec3(placed.WorldMatrix() * glm::vec4(-side, 1.f));
            auto path = navigation->Mesh()->FindPath(navigation->SamplePosition(from, 2.f).position,
                                                     navigation->SamplePosition(to, 2.f).position);
            ASSERT_GE(path.size(), 2u) << stone->GetObject().Name();
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                for (float t = 0; t <= 1.f; t += 0.05f)
                    EXPECT_FALSE(inside(glm::mix(path[i], path[i + 1], t)))
                        << "the route past " << stone->GetObject().Name() << " runs through it";
        }
    }
}

TEST_F(PuzzleWorldTest, WalkingThroughTheWorldCollectsAPuzzleAndItsStoneOpensTheBoard) {
    Play();
    auto* stone = game->scene.FindComponent<WorldPuzzle>();
    ASSERT_NE(stone, nullptr);
    std::vector<MysteryPiece*> mine;
    // The first puzzle's pieces lie first in the world.
    for (auto* piece : game->scene.FindComponents<MysteryPiece>())
        if (mine.size() < 7) mine.push_back(piece);
    for (auto* piece : mine) {
        StepOnto(piece->GetObject().GetTransform().Position());
        ClosePopups();
    }
    EXPECT_EQ(PieceInventory::Instance().collectedPieces.size(), 7u);

    StepOntoTheStone(*stone);
    EXPECT_TRUE(PuzzleUi::Instance().inPuzzleMode);
    EXPECT_EQ(SolutionTangramUi::Instance().Laid(), stone->data);

    // Close it, step away and back: the stone opens the board again.
    PuzzleUi::Close();
    Frames(1);
    StepOnto({0, 0, 5});
    ClosePopups();  // a warning held the physics: the step away must be seen before the step back
    Frames(3);
    StepOntoTheStone(*stone);
    EXPECT_TRUE(PuzzleUi::Instance().inPuzzleMode);
}

}  // namespace
