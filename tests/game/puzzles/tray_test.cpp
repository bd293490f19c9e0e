#include <string>

#include "game/puzzles/piece_tray.h"
#include "game/core/save_manager.h"
#include "game/save/world_record_file.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_state.h"
#include "puzzle_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PuzzleTest;

// The test stone and a second one with the same silhouette and a set of pieces of its own, so a
// piece of either fits the other's slots by shape: only whose piece it is tells them apart.
std::string TwoStones() {
    std::string text = testing_support::kFixturePuzzles;
    const std::string second = R"(, {
    "puzzleName": "Far Stone", "position": [-20, 0, -20],
    "slots": [
      {"shape": "LargeTriangle", "position": [-160, 120], "rotation": 0},
      {"shape": "LargeTriangle", "position": [60, 120], "rotation": 0},
      {"shape": "MediumTriangle", "position": [-160, 0], "rotation": 45},
      {"shape": "SmallTriangle", "position": [0, 0], "rotation": 0},
      {"shape": "SmallTriangle", "position": [160, 0], "rotation": 90},
      {"shape": "Diamond", "position": [-120, -130], "rotation": 0},
      {"shape": "Parallelogramm", "position": [100, -130], "rotation": 0}
    ],
    "pieces": [
      {"pieceName": "Far Big", "shape": "LargeTriangle", "colour": "#3c64c8", "position": [-30, 0, -20]},
      {"pieceName": "Far Big Two", "shape": "LargeTriangle", "colour": "#2f4fa8", "position": [-40, 0, -20]},
      {"pieceName": "Far Middle", "shape": "MediumTriangle", "colour": "#4e82d9", "position": [-50, 0, -20]},
      {"pieceName": "Far Small", "shape": "SmallTriangle", "colour": "#6a95e0", "position": [-60, 0, -20]},
      {"pieceName": "Far Small Two", "shape": "SmallTriangle", "colour": "#304a8f", "position": [-70, 0, -20]},
      {"pieceName": "Far Square", "shape": "Diamond", "colour": "#3b60b5", "position": [-80, 0, -20]},
      {"pieceName": "Far Slant", "shape": "Parallelogramm", "colour": "#4674cf", "position": [-90, 0, -20]}
    ]
  }]
})";
    text.replace(text.rfind("}]"), std::string::npos, "}" + second);
    return text;
}

const char* const kTestPieces[] = {"Big One", "Big Two", "Middle", "Small Triangle", "Small Two", "Square", "Slant"};
const char* const kFarPieces[] = {"Far Big", "Far Big Two", "Far Middle", "Far Small", "Far Small Two", "Far Square",
                                  "Far Slant"};

class TrayTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        WritePuzzles(TwoStones());
        Launch();
        for (const char* name : kTestPieces) Collect(name);
        for (const char* name : {"Far Big", "Far Small", "Far Square"}) Collect(name);
    }
    WorldPuzzle& StoneNamed(const std::string& name) {
        for (auto* stone : Scene().FindComponents<WorldPuzzle>())
            if (stone->data->puzzleName == name) return *stone;
        throw std::runtime_error("no stone " + name);
    }
    void Open(const std::string& stone) {
        StoneNamed(stone).ActivatePuzzle();
        game->Frame();
    }
    void Shut() {
        PuzzleUi::Close();
        game->Frame();
    }
    static bool Overlap(const engine::Widget& a, const engine::Widget& b) {
        glm::vec2 aLow, aHigh, bLow, bHigh;
        a.CanvasBounds(aLow, aHigh);
        b.CanvasBounds(bLow, bHigh);
        return aLow.x < bHigh.x && bLow.x < aHigh.x && aLow.y < bHigh.y && bLow.y < aHigh.y;
    }
};

// The viewer lays each puzzle's pieces in a row of their own, under the puzzle's name with how
// many are found and where its stone stands: inside the panel, none over another.
TEST_F(TrayTest, TheTrayGroupsThePiecesByPuzzleUnderTheNameOfTheirStone) {
    TrangramPieceViewerUi::Instance().SetVisibility(true);
    game->RealSeconds(0.3);
    const auto texts = VisibleTexts();
    for (const char* line : {"Test Stone  7 / 7", "Far Stone  3 / 7", "its stone stands south-east",
                             "its stone stands north-west"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;

    const auto pieces = Scene().FindComponents<TangramPieceUi>();
    ASSERT_EQ(pieces.size(), 10u);
    auto& panel = *TrangramPieceViewerUi::Instance().GetObject().GetComponent<UiElement>()->Root();
    glm::vec2 low, high;
    panel.CanvasBounds(low, high);
    for (const auto* piece : pieces) {
        const std::size_t row = piece->data->puzzle->puzzleName == "Test Stone" ? 0 : 1;
        const float y = piece->widget->rect.anchoredPosition.y;
        EXPECT_LT(y, PieceTray::GroupTop(row, 2)) << piece->data->pieceName << " lies in its puzzle's row";
        EXPECT_GT(y, PieceTray::GroupTop(row, 2) - PieceTray::GroupHeight(2)) << piece->data->pieceName;
        glm::vec2 pieceLow, pieceHigh;
        piece->widget->CanvasBounds(pieceLow, pieceHigh);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(pieceLow, low)) && glm::all(glm::lessThanEqual(pieceHigh, high)))
            << piece->data->pieceName << " lies on the panel";
        for (const auto* other : pieces)
            if (other != piece) EXPECT_FALSE(Overlap(*piece->widget, *other->widget)) << piece->data->pieceName;
    }
}

// On a stone's board only its own pieces show and count: a piece of the other stone's set, of the
// right shape and laid exactly on a slot, is not there to be laid.
TEST_F(TrayTest, EachStoneIsSolvedWithItsOwnPiecesOnly) {
    Open("Far Stone");
    for (const char* name : kTestPieces) EXPECT_FALSE(Piece(name).widget->ActiveSelf()) << name;
    EXPECT_TRUE(Piece("Far Small").widget->ActiveSelf());
    Place(Piece("Small Triangle"), Slot(3).Position(), Slot(3).Angle());
    Piece("Far Big").LetGo();
    EXPECT_EQ(Progress(), "0 / 7 correct") << "another stone's piece fills no slot here";
    Place(Piece("Far Small"), Slot(3).Position(), Slot(3).Angle());
    Piece("Far Small").LetGo();
    EXPECT_EQ(Progress(), "1 / 7 correct");
    const auto texts = VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "This stone's pieces: 3 of 7 found"), texts.end());
}

// What was laid on one stone stays with that stone: it never shows on another's board, and every
// piece lies in its row of the tray once the board is shut, none left out over the world.
TEST_F(TrayTest, PiecesLaidOnOneStoneNeverShowOnAnother) {
    Open("Test Stone");
    Place(Piece("Small Triangle"), Slot(3).Position(), Slot(3).Angle());
    Piece("Small Triangle").LetGo();
    EXPECT_EQ(Progress(), "1 / 7 correct");
    Shut();
    for (auto* piece : Scene().FindComponents<TangramPieceUi>())
        EXPECT_TRUE(PieceTray::OnTray(piece->widget->rect.anchoredPosition) && piece->widget->ActiveSelf())
            << piece->data->pieceName;

    Open("Far Stone");
    EXPECT_FALSE(Piece("Small Triangle").widget->ActiveSelf());
    EXPECT_EQ(Progress(), "0 / 7 correct");
    Shut();
    Open("Test Stone");
    EXPECT_TRUE(Piece("Small Triangle").widget->ActiveSelf());
    EXPECT_EQ(Progress(), "1 / 7 correct") << "back where it was laid";
    Shut();

    // A record from before each stone kept its own set: a piece laid on the other stone's board
    // comes to the tray, not onto that board.
    const auto worldFile = SaveManager::WorldFilePath();
    auto written = WorldRecordFile::Read(worldFile);
    ASSERT_TRUE(written);
    WorldRecord record = written->record;
    for (auto& stone : record.stones) stone.stone = "Far Stone";
    WorldRecordFile::Write(worldFile, record);
    Launch();
    EXPECT_FALSE(Piece("Small Triangle").onBoard);
    Open("Test Stone");
    EXPECT_EQ(Progress(), "0 / 7 correct");
    EXPECT_TRUE(SaveManager::LoadProblem().empty()) << SaveManager::LoadProblem();
}

}  // namespace
