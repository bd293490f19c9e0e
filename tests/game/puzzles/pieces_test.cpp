#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/companion_roster.h"
#include "game/puzzles/piece_tray.h"
#include "game/puzzles/pieces_holder_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_state.h"
#include "game/core/save_manager.h"
#include "game/save/world_record_file.h"
#include "puzzle_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PuzzleTest;

// Names in the order they were collected, repeats included, so comparisons against it check order
// and count as well as membership.
std::vector<std::string> Held() {
    std::vector<std::string> names;
    for (const auto* piece : PieceInventory::Instance().collectedPieces) names.push_back(piece->pieceName);
    return names;
}

TEST_F(PuzzleTest, PickingUpAPieceNamesItKeepsItAndDropsACopyInTheViewer) {
    Launch();
    ASSERT_NE(WorldPiece("Small Triangle"), nullptr);
    Collect("Small Triangle");

    // A card in the corner, not a window: the game goes on.
    EXPECT_EQ(PopupChain::GetLength(), 0) << "no popup stops the walk";
    EXPECT_EQ(game->scene.Time().game.timeScale, 1);
    game->RealSeconds(0.3);
    const auto shown = VisibleTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Small Triangle piece"), shown.end()) << "the card names the piece";
    EXPECT_EQ(Held(), std::vector<std::string>{"Small Triangle"});
    EXPECT_EQ(WorldPiece("Small Triangle"), nullptr) << "the piece leaves the sand";

    // The copy: named after the piece, in the holder, lying on the viewer's panel.
    auto& piece = Piece("Small Triangle");
    EXPECT_EQ(piece.GetObject().Name(), "Small Triangle");
    EXPECT_EQ(piece.GetObject().Parent(), &PiecesHolderUi::Instance().GetObject());
    EXPECT_EQ(piece.widget->Name(), "Small Triangle");
    EXPECT_EQ(piece.widget->Size(), glm::vec2(90, 45)) << "half by a quarter of 180";
    auto& panel = *TrangramPieceViewerUi::Instance().GetObject().GetComponent<UiElement>()->Root();
    glm::vec2 low, high, pieceLow, pieceHigh;
    panel.CanvasBounds(low, high);
    piece.widget->CanvasBounds(pieceLow, pieceHigh);
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(pieceLow, low)) && glm::all(glm::lessThanEqual(pieceHigh, high)));
}

TEST_F(PuzzleTest, APieceTouchedTwiceInOneStepIsCollectedOnce) {
    Launch();
    auto* piece = WorldPiece("Middle");
    piece->PickupObject();  // the player
    // No frame runs between the two calls, so the piece object still exists for the second one.
    // The piece itself has to ignore it, or the collection and the viewer would each get two
    // entries.
    piece->PickupObject();  // a companion, in the same step
    game->Frame();
    EXPECT_EQ(Held(), std::vector<std::string>{"Middle"});
    EXPECT_EQ(Scene().FindComponents<TangramPieceUi>().size(), 1u);
}

TEST_F(PuzzleTest, TheSamePieceFoundTwiceIsKeptTwice) {
    Launch();
    // A second copy of the same piece in the world: each pickup appends, as the collection does.
    const MysteryPieceData* data = WorldPiece("Slant")->data;
    // Built from the same data as the original, so both objects carry the name "Slant" and differ
    // only in where they lie.
    MysteryPiece::Build(Scene(), *data, {5, 0, 5});
    game->Frame();
    Collect("Slant");
    // WorldPiece skips an object that is being destroyed, so this call finds the copy still lying
    // in the world.
    Collect("Slant");
    EXPECT_EQ(Held(), (std::vector<std::string>{"Slant", "Slant"}));
    EXPECT_EQ(Scene().FindComponents<TangramPieceUi>().size(), 2u);
}

// Walking in, through the physics: the player (by name), a companion, and nobody else.
TEST_F(PuzzleTest, ThePlayerOrACompanionCollectsByWalkingInAndNothingElseDoes) {
    Launch();
    auto walkInto = [&](engine::Object& body, const std::string& piece) {
        body.GetTransform().localPosition = WorldPiece(piece)->GetObject().GetTransform().Position() + glm::vec3(0, 1, 0);
        game->Frames(3);
    };
    auto& stranger = Scene().CreateObject("Goblin");
    stranger.AddComponent<engine::SphereCollider>(0.5f);
    walkInto(stranger, "Big One");
    EXPECT_TRUE(Held().empty()) << "only the player and companions collect";

    auto& player = Scene().CreateObject("Player");
    player.AddComponent<engine::SphereCollider>(0.5f);
    walkInto(player, "Big One");
    EXPECT_EQ(Held(), std::vector<std::string>{"Big One"});
    SeeFoundCard();  // it holds game time, and with it the physics

    auto& companion = Scene().CreateObject("Tobbin");
    companion.AddComponent<CompanionRoster>();
    auto& paw = Scene().CreateObject("Paw", &companion);
    paw.AddComponent<engine::SphereCollider>(0.3f);
    walkInto(companion, "Big Two");
    EXPECT_EQ(Held(), (std::vector<std::string>{"Big One", "Big Two"})) << "a companion's volume collects for the player";
}

TEST_F(PuzzleTest, APieceFoundUnderAnOpenPopupLeavesThePopupAlone) {
    Launch();
    PopupInfoUi::ShowIfAvailable(PopupData("Mission Complete", "Well done", "Nice", "coin", true, true, true));
    game->Frame();
    Collect("Square");
    EXPECT_EQ(PopupChain::GetLength(), 1) << "the find adds no popup";
    game->RealSeconds(0.6);
    const auto texts = VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Well done"), texts.end());
}

// The world record keeps the pieces found and what lies on each stone's board, and the next run
// finds them so: the tray's pieces in their rows, the board's where they were laid; a record
// naming pieces or stones this world lacks loses only those entries.
TEST_F(PuzzleTest, TheNextRunFindsThePiecesFoundWhereTheyLay) {
    Launch();
    Collect("Big One");
    Collect("Middle");
    Collect("Square");
    Piece("Middle").Rotate(45);  // turned in the tray: the tray lays it straight again
    OpenBoard();
    Piece("Square").widget->rect.anchoredPosition = {-500, 40};
    Piece("Square").Rotate(45);
    Piece("Square").LetGo();
    game->Frame();

    const auto worldFile = SaveManager::WorldFilePath();
    auto written = WorldRecordFile::Read(worldFile);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->record.stones.size(), 1u);
    EXPECT_EQ(written->record.stones[0].stone, Stone().data->puzzleName);
    ASSERT_EQ(written->record.stones[0].laid.size(), 1u) << "off the tray is on the open board";
    EXPECT_EQ(written->record.stones[0].laid[0].piece, "Square");

    Launch();
    EXPECT_EQ(Held(), (std::vector<std::string>{"Big One", "Middle", "Square"}));
    for (const char* name : {"Big One", "Middle", "Square"}) EXPECT_EQ(WorldPiece(name), nullptr) << name;
    EXPECT_NE(WorldPiece("Slant"), nullptr);
    for (const char* name : {"Middle", "Square"}) {
        EXPECT_EQ(Piece(name).widget->rect.anchoredPosition, PieceTray::ViewerSpot(*Piece(name).data, 0, 1).position);
        EXPECT_EQ(Piece(name).widget->rect.rotation, 0);
    }
    OpenBoard();
    EXPECT_EQ(Piece("Square").widget->rect.anchoredPosition, glm::vec2(-500, 40));
    EXPECT_EQ(Piece("Square").widget->rect.rotation, 45);
    EXPECT_TRUE(SaveManager::LoadProblem().empty()) << SaveManager::LoadProblem();

    WorldRecord odd = written->record;
    odd.pieces.push_back({"No Such Piece", {0, 0, 0}});
    odd.pieces.push_back({"Big One", {1, 1, 0}});  // twice
    odd.stones.push_back({"No Such Stone", true, {{"Slant", {0, 0, 0}}}});
    WorldRecordFile::Write(worldFile, odd);
    Launch();
    EXPECT_EQ(Held(), (std::vector<std::string>{"Big One", "Middle", "Square"}));
    EXPECT_NE(WorldPiece("Slant"), nullptr) << "laid on a stone this world lacks";
    EXPECT_EQ(SaveManager::LoadProblem(), "Some of your world could not be read; the rest is as you left it.");
}

}  // namespace
