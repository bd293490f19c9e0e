#include <glm/geometric.hpp>

#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/puzzles/pieces_holder_ui.h"
#include "game/save/save_records.h"
#include "puzzle_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PuzzleTest;

class BoardTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Launch();
        CollectAll();
        SeeFoundCard();
    }
    std::size_t Rotators() { return Scene().FindComponents<TangramRotator>().size(); }
    // Every piece on its slot, at its slot's angle.
    void LayEveryPiece() {
        const char* order[] = {"Big One", "Big Two", "Middle", "Small Triangle", "Small Two", "Square", "Slant"};
        for (std::size_t i = 0; i < 7; ++i) Place(Piece(order[i]), Slot(i).Position(), Slot(i).Angle());
    }
};

TEST_F(BoardTest, TheStoneOpensTheBoardWithItsSilhouetteAndThePiecesStayWhereTheyAre) {
    auto& piece = Piece("Big One");
    const glm::vec2 before = piece.Position();
    EXPECT_FALSE(PuzzleUi::Instance().inPuzzleMode);

    OpenBoard();
    EXPECT_TRUE(PuzzleUi::Instance().inPuzzleMode);
    EXPECT_EQ(Menus(), std::vector<std::string>{"PuzzleUi"});
    EXPECT_EQ(PiecesHolderUi::Instance().GetObject().Parent(), &PuzzleUi::Instance().GetObject());
    EXPECT_LT(glm::distance(piece.Position(), before), 0.01f) << "moving the holder keeps the pieces in place";
    EXPECT_EQ(SolutionTangramUi::Instance().solutionPieces.size(), 7u);
    EXPECT_EQ(PuzzleUi::Instance().titleText->Text(), "Test Stone");
    EXPECT_EQ(Progress(), "0 / 7 correct");

    Stone().PickupObject();  // walking into it again while it is open
    EXPECT_EQ(Menus(), std::vector<std::string>{"PuzzleUi"}) << "one open board is one open menu";
}

TEST_F(BoardTest, ClosingPutsThePiecesBackAndTheySurviveReopening) {
    OpenBoard();
    Place(Piece("Small Triangle"), Slot(3).Position(), Slot(3).Angle());
    Piece("Small Triangle").LetGo();
    EXPECT_EQ(Progress(), "1 / 7 correct");
    Piece("Big One").CreateRotatorIfNew();
    const glm::vec2 placed = Piece("Small Triangle").Position();

    PuzzleUi::Close();
    game->Frame();
    EXPECT_FALSE(PuzzleUi::Instance().inPuzzleMode);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(PiecesHolderUi::Instance().GetObject().Parent(), &TrangramPieceViewerUi::Instance().GetObject());
    EXPECT_EQ(Rotators(), 0u) << "closing the board takes the handle away";
    EXPECT_LT(glm::distance(Piece("Small Triangle").Position(), placed), 0.01f);
    EXPECT_EQ(Scene().FindComponents<TangramPieceUi>().size(), 7u);

    OpenBoard();
    EXPECT_LT(glm::distance(Piece("Small Triangle").Position(), placed), 0.01f);
    EXPECT_EQ(Progress(), "1 / 7 correct");
}

TEST_F(BoardTest, ADropTestsOnlyWhileTheBoardIsOpenButATurnAlwaysTests) {
    OpenBoard();  // lays the silhouette out
    PuzzleUi::Close();
    game->Frame();
    // In the viewer: a drop on a slot's spot counts nothing.
    Place(Piece("Small Triangle"), Slot(3).Position(), Slot(3).Angle());
    Piece("Small Triangle").LetGo();
    EXPECT_EQ(SolutionTangramUi::Instance().correctCount, 0);

    OpenBoard();  // the board counts afresh when it opens
    EXPECT_EQ(Progress(), "1 / 7 correct");
    PuzzleUi::Close();
    game->Frame();

    // A turn in the viewer still tests.
    Piece("Small Triangle").CreateRotatorIfNew();
    game->Frame();
    Scene().FindComponent<TangramRotator>()->RotateTarget();
    EXPECT_EQ(Progress(), "0 / 7 correct");
}

TEST_F(BoardTest, EightPressesOfTheHandleComeFullCircleTestingAfterEach) {
    OpenBoard();
    auto& piece = Piece("Big One");
    Place(piece, Slot(0).Position(), Slot(0).Angle());
    piece.LetGo();
    EXPECT_EQ(Progress(), "1 / 7 correct");
    piece.CreateRotatorIfNew();
    game->Frame();
    auto& handle = *Scene().FindComponent<TangramRotator>();
    std::vector<std::string> seen;
    for (int press = 1; press <= 8; ++press) {
        handle.RotateTarget();
        seen.push_back(Progress());
    }
    std::vector<std::string> expected(7, "0 / 7 correct");
    expected.push_back("1 / 7 correct");
    EXPECT_EQ(seen, expected) << "the slot allows no half turn, so only the full circle fits again";
    EXPECT_NEAR(std::fmod(piece.Angle() + 360, 360), 0, 1e-3);
}

TEST_F(BoardTest, TheHandleTurnsClockwiseAndFollowsItsPieceWhenItShows) {
    OpenBoard();
    auto& piece = Piece("Middle");
    piece.CreateRotatorIfNew();
    piece.CreateRotatorIfNew();
    game->Frame();
    EXPECT_EQ(Rotators(), 1u) << "never more than one handle";
    auto& handle = *Scene().FindComponent<TangramRotator>();
    EXPECT_EQ(handle.target.Get(), &piece);
    EXPECT_EQ(handle.group->alpha, 0.f) << "unseen until it is placed after it starts";
    handle.UpdatePosition();
    EXPECT_EQ(handle.group->alpha, 1.f);
    EXPECT_LT(glm::distance(handle.group->CanvasPosition(), piece.Position() + glm::vec2(0, -150)), 0.01f);
    const float before = piece.Angle();
    handle.RotateTarget();
    EXPECT_NEAR(std::fmod(before - piece.Angle() + 360, 360), 45, 1e-3) << "an eighth, clockwise";
}

TEST_F(BoardTest, ASolvedBoardReadsSevenOfSevenAndPaysNothing) {
    const std::uint32_t gold = EconomySystem::GetGold();
    const std::size_t lines = ResourceInventory::Get().Entries().size();
    OpenBoard();
    LayEveryPiece();
    Piece("Slant").LetGo();
    EXPECT_EQ(Progress(), "7 / 7 correct");
    EXPECT_EQ(SolutionTangramUi::Instance().correctCount, 7);

    // Solving it again, and after closing and opening, raises nothing either.
    Piece("Slant").LetGo();
    PuzzleUi::Close();
    game->Frame();
    OpenBoard();
    EXPECT_EQ(Progress(), "7 / 7 correct");
    EXPECT_EQ(EconomySystem::GetGold(), gold);
    EXPECT_EQ(ResourceInventory::Get().Entries().size(), lines);
    EXPECT_EQ(PopupChain::GetLength(), 0) << "no popup";
}

TEST_F(BoardTest, APlayerDragsAPieceOntoItsSlotWithThePointer) {
    OpenBoard();
    auto& piece = Piece("Small Triangle");
    Place(piece, {1000, 300}, 0);
    game->Frame();
    const glm::vec2 from = *Ui().HoldPoint(*piece.widget);
    const glm::vec2 to = OnScreen(Slot(3).Position());

    auto& input = Scene().GetInput();
    input.PointerPress(from);
    game->Frame();
    EXPECT_TRUE(piece.isPickedUp);
    EXPECT_EQ(Rotators(), 1u) << "a press gives the piece the handle";
    input.PointerMove((from + to) * 0.5f);
    game->Frames(10);
    EXPECT_LT(glm::distance(OnScreen(piece.Position()), (from + to) * 0.5f), 0.5f) << "it follows the pointer";
    EXPECT_NEAR(piece.widget->rect.scale.x, 1.2f, 1e-3) << "held up a little larger";
    EXPECT_EQ(Scene().FindComponent<TangramRotator>()->group->alpha, 1.f);
    input.PointerMove(to);
    game->Frame();
    input.PointerRelease(to);
    game->Frame();
    EXPECT_FALSE(piece.isPickedUp);
    EXPECT_EQ(Progress(), "1 / 7 correct");

    // The handle, pressed as a player presses it, turns it off its slot.
    ASSERT_TRUE(Ui().QueueClick("Rotate", input));
    game->Frame();
    EXPECT_EQ(Progress(), "0 / 7 correct");
}

TEST_F(BoardTest, TheWheelAndRTurnTheChosenPieceWhileTheBoardIsOpen) {
    auto& piece = Piece("Square");
    auto& input = Scene().GetInput();
    piece.CreateRotatorIfNew();
    game->Frame();
    const float start = piece.Angle();
    auto turned = [&] { return std::fmod(piece.Angle() - start + 720, 360); };

    input.PressKey(engine::Key::R);
    game->Frame();
    input.ReleaseKey(engine::Key::R);
    EXPECT_NEAR(turned(), 0, 1e-3) << "with the board and the viewer shut the keys do nothing";

    OpenBoard();
    piece.CreateRotatorIfNew();
    game->Frame();
    input.Scroll(1);
    game->Frame();
    EXPECT_NEAR(turned(), 45, 1e-3) << "a notch away from you turns it anticlockwise";
    input.Scroll(-0.5f);
    game->Frame();
    input.Scroll(-0.5f);
    game->Frame();
    EXPECT_NEAR(turned(), 0, 1e-3) << "half notches add up to one";
    input.PressKey(engine::Key::R);
    game->Frame();
    input.ReleaseKey(engine::Key::R);
    EXPECT_NEAR(turned(), 315, 1e-3) << "R turns it clockwise";
    input.PressKey(engine::Key::LeftShift);
    input.PressKey(engine::Key::R);
    game->Frame();
    input.ReleaseKey(engine::Key::R);
    input.ReleaseKey(engine::Key::LeftShift);
    EXPECT_NEAR(turned(), 0, 1e-3) << "Shift+R the other way";
}

TEST_F(BoardTest, EscapeClosesTheBoard) {
    OpenBoard();
    Scene().GetInput().PressKey(engine::Key::Escape);
    game->Frame();
    Scene().GetInput().ReleaseKey(engine::Key::Escape);
    EXPECT_FALSE(PuzzleUi::Instance().inPuzzleMode);
    EXPECT_EQ(PiecesHolderUi::Instance().GetObject().Parent(), &TrangramPieceViewerUi::Instance().GetObject());
}

TEST_F(BoardTest, ThePiecesButtonOpensAndShutsTheViewer) {
    auto& viewer = TrangramPieceViewerUi::Instance();
    EXPECT_FALSE(viewer.IsVisible());
    ASSERT_TRUE(Ui().QueueClick("Pieces", Scene().GetInput()));
    game->Frame();
    EXPECT_TRUE(viewer.IsVisible());
    EXPECT_EQ(Menus(), std::vector<std::string>{"TrangramPieceViewerUi"});
    Piece("Middle").CreateRotatorIfNew();
    game->RealSeconds(0.3);
    ASSERT_TRUE(Ui().QueueClick("CloseViewer", Scene().GetInput()));
    game->Frame();
    EXPECT_FALSE(viewer.IsVisible());
    EXPECT_TRUE(Menus().empty());
    game->Frame();
    EXPECT_EQ(Rotators(), 0u);

    // P opens it too, and Escape shuts it, as it shuts any window.
    game->PressKey(engine::Key::P);
    EXPECT_TRUE(viewer.IsVisible());
    game->PressKey(engine::Key::Escape);
    EXPECT_FALSE(viewer.IsVisible());
    EXPECT_TRUE(Menus().empty()) << "and Escape opened no settings menu over the game";
}

}  // namespace
