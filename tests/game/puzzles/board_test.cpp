/*
 * Plays the puzzle board from opening to solving and checks where pieces lie, what the progress
 * line reads and what the stone pays. Each test starts from a launched game with the pieces
 * already collected. Pieces are either placed straight on the canvas and then let go, or dragged
 * through real pointer input. The letting go matters: placing a piece only moves it, while the
 * drop makes the board count again. The board, the viewer, the tray and the silhouette are reached
 * through shared instances, so input and game steps need a frame to run before their results are
 * read.
 */
#include <glm/geometric.hpp>

#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/puzzles/piece_tray.h"
#include "game/puzzles/pieces_holder_ui.h"
#include "game/save/save_records.h"
#include "game/ui/ui_state.h"
#include "puzzle_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PuzzleTest;

class BoardTest : public PuzzleTest {
protected:
    // The order matters: the base fixture comes first, the game must be running before pieces can
    // be collected, and the card that announces a find holds game time, so it is seen off before a
    // test begins.
    void SetUp() override {
        PuzzleTest::SetUp();
        Launch();
        CollectAll();
        SeeFoundCard();
    }
    std::size_t Rotators() { return Scene().FindComponents<TangramRotator>().size(); }
    // Read from a rotator built on the spot, so a test can work out where a handle will go before
    // the scene has one.
    static glm::vec3 handleOffset() { return TangramRotator().posOffset; }
    // Every piece on its slot, at its slot's angle.
    void LayEveryPiece() {
        // A name's place in this list is the number of its slot: "Small Triangle" is fourth and
        // belongs to Slot(3). Nothing is let go here, so the caller must drop one piece afterwards
        // to have the board counted; that single drop counts all seven.
        const char* order[] = {"Big One", "Big Two", "Middle", "Small Triangle", "Small Two", "Square", "Slant"};
        for (std::size_t i = 0; i < 7; ++i) Place(Piece(order[i]), Slot(i).Position(), Slot(i).Angle());
    }
};

TEST_F(BoardTest, TheStoneOpensTheBoardWithItsSilhouetteAndItsPiecesInItsTray) {
    EXPECT_FALSE(PuzzleUi::Instance().inPuzzleMode);

    OpenBoard();
    EXPECT_TRUE(PuzzleUi::Instance().inPuzzleMode);
    EXPECT_EQ(Menus(), std::vector<std::string>{"PuzzleUi"});
    EXPECT_EQ(PiecesHolderUi::Instance().GetObject().Parent(), &PuzzleUi::Instance().GetObject());
    auto& piece = Piece("Big One");
    EXPECT_EQ(piece.widget->rect.anchoredPosition, PieceTray::BoardSpot(*piece.data).position);
    EXPECT_FLOAT_EQ(piece.widget->rect.scale.x, 1) << "full size on the board";
    EXPECT_EQ(SolutionTangramUi::Instance().solutionPieces.size(), 7u);
    EXPECT_EQ(PuzzleUi::Instance().titleText->Text(), "Test Stone");
    EXPECT_EQ(Progress(), "0 / 7 correct");

    Stone().PickupObject();  // walking into it again while it is open
    EXPECT_EQ(Menus(), std::vector<std::string>{"PuzzleUi"}) << "one open board is one open menu";
}

// Closing the board lays every piece back in its row of the tray, unturned; the stone remembers
// what lay on it and shows it again when it opens.
TEST_F(BoardTest, ClosingLaysEveryPieceBackInTheTrayAndTheStoneKeepsWhatLayOnIt) {
    OpenBoard();
    // Placed exactly at its slot's position and angle, this piece makes up the single correct one;
    // the next is laid wrong on purpose, to show that the stone keeps misplaced pieces too.
    Place(Piece("Small Triangle"), Slot(3).Position(), Slot(3).Angle());
    Piece("Small Triangle").LetGo();
    Place(Piece("Big One"), Slot(6).Position() + glm::vec2(0, 60), 45);  // on the slate, off any slot
    Piece("Big One").LetGo();
    EXPECT_EQ(Progress(), "1 / 7 correct");
    // Gives the close a handle to take away; without it the later count of zero would prove
    // nothing.
    Piece("Big One").CreateRotatorIfNew();
    // Both positions are noted while the board is still open, since closing moves the pieces.
    // After reopening they are compared by distance, which leaves room for rounding.
    const glm::vec2 placed = Piece("Small Triangle").Position();
    const glm::vec2 aside = Piece("Big One").Position();

    PuzzleUi::Close();
    game->Frame();
    EXPECT_FALSE(PuzzleUi::Instance().inPuzzleMode);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(PiecesHolderUi::Instance().GetObject().Parent(), &TrangramPieceViewerUi::Instance().GetObject());
    EXPECT_EQ(Rotators(), 0u) << "closing the board takes the handle away";
    for (auto* piece : Scene().FindComponents<TangramPieceUi>()) {
        const auto spot = PieceTray::ViewerSpot(*piece->data, 0, 1);
        EXPECT_EQ(piece->widget->rect.anchoredPosition, spot.position) << piece->data->pieceName;
        EXPECT_EQ(piece->widget->rect.rotation, 0) << piece->data->pieceName;
        EXPECT_FLOAT_EQ(piece->widget->rect.scale.x, PieceTray::kViewerScale);
    }

    OpenBoard();
    EXPECT_LT(glm::distance(Piece("Small Triangle").Position(), placed), 0.01f);
    EXPECT_LT(glm::distance(Piece("Big One").Position(), aside), 0.01f);
    EXPECT_EQ(Piece("Big One").widget->rect.rotation, 45);
    EXPECT_EQ(Progress(), "1 / 7 correct");
    // A piece that was not laid on the board comes back to its spot in the board's tray, not to
    // the viewer's row where closing had put it.
    EXPECT_EQ(Piece("Middle").widget->rect.anchoredPosition, PieceTray::BoardSpot(*Piece("Middle").data).position);
}

TEST_F(BoardTest, APieceDroppedInTheTrayGoesBackToItsSpotAndADropTestsOnlyOnTheBoard) {
    OpenBoard();  // lays the silhouette out
    PuzzleUi::Close();
    game->Frame();
    // In the viewer: a drop on a slot's spot counts nothing, and the piece goes back to its row.
    auto& piece = Piece("Small Triangle");
    // This very spot and angle count as correct when the board is open, so a count of zero here
    // comes from the board being shut and not from a bad fit.
    Place(piece, Slot(3).Position(), Slot(3).Angle());
    piece.LetGo();
    EXPECT_EQ(SolutionTangramUi::Instance().correctCount, 0);
    EXPECT_EQ(piece.widget->rect.anchoredPosition, PieceTray::ViewerSpot(*piece.data, 0, 1).position);

    OpenBoard();
    EXPECT_EQ(Progress(), "0 / 7 correct");
    // On the board's tray the same: a drop there is a piece put back.
    piece.widget->rect.anchoredPosition = PieceTray::BoardSpot(*piece.data).position + glm::vec2(120, -200);
    piece.LetGo();
    EXPECT_EQ(piece.widget->rect.anchoredPosition, PieceTray::BoardSpot(*piece.data).position);
    // Going back to the tray must also clear the piece's mark of lying on the board, not just its
    // position.
    EXPECT_FALSE(piece.onBoard);

    // A turn in the viewer still tests.
    Place(piece, Slot(3).Position(), Slot(3).Angle());
    piece.LetGo();
    EXPECT_EQ(Progress(), "1 / 7 correct");
    PuzzleUi::Close();
    game->Frame();
    // The board is shut by now, so the handle belongs to a piece lying in the viewer. Turning it
    // there must still bring the progress text up to date, with no drop in between.
    piece.CreateRotatorIfNew();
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
    // Each press turns the piece by 45 degrees, so eight make 360. The fourth press stands at 180
    // degrees, where a slot that allowed a half turn would already count the piece as correct.
    for (int press = 1; press <= 8; ++press) {
        handle.RotateTarget();
        seen.push_back(Progress());
    }
    std::vector<std::string> expected(7, "0 / 7 correct");
    expected.push_back("1 / 7 correct");
    EXPECT_EQ(seen, expected) << "the slot allows no half turn, so only the full circle fits again";
    // Adding 360 before the remainder folds a full clockwise turn back to zero: an angle of -360
    // gives 0, and so does an angle of 0.
    EXPECT_NEAR(std::fmod(piece.Angle() + 360, 360), 0, 1e-3);
}

TEST_F(BoardTest, TheHandleTurnsClockwiseAndFollowsItsPieceWhenItShows) {
    OpenBoard();
    auto& piece = Piece("Middle");
    piece.CreateRotatorIfNew();
    // The second call, for a piece that already has its handle, must not add another.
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
    // Clockwise lowers the angle. From 0 to -45 the sum is 0 + 45 + 360 = 405, which leaves 45; if
    // the angle were kept as 315 instead, 0 - 315 + 360 gives 45 as well.
    EXPECT_NEAR(std::fmod(before - piece.Angle() + 360, 360), 45, 1e-3) << "an eighth, clockwise";
}

// The stone pays its reward the first time it is solved, once: solving it again, or again after
// a relaunch, pays nothing more. Solved, it glows in the world, and still does after a relaunch.
TEST_F(BoardTest, ASolvedStonePaysItsRewardOnceAndGlows) {
    // The purse is read first and every later check is relative to it, so the test does not depend
    // on how much gold a new game starts with.
    const std::uint32_t gold = EconomySystem::GetGold();
    EXPECT_FALSE(Stone().solvedGlow->ActiveSelf());
    OpenBoard();
    LayEveryPiece();
    Piece("Slant").LetGo();
    EXPECT_EQ(Progress(), "7 / 7 correct");
    EXPECT_EQ(SolutionTangramUi::Instance().correctCount, 7);
    EXPECT_EQ(EconomySystem::GetGold(), gold + 25);
    EXPECT_EQ(PopupChain::GetLength(), 0) << "a card, not a popup";
    // The card needs a moment of real time before its text can be found among the visible ones.
    game->RealSeconds(0.3);
    const auto texts = VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Test Stone solved: +25 gold"), texts.end());

    // A second drop on a board that is already solved, one of the ways the reward might be paid
    // twice.
    Piece("Slant").LetGo();
    PuzzleUi::Close();
    game->Frame();
    EXPECT_TRUE(Stone().solvedGlow->ActiveSelf());
    OpenBoard();
    EXPECT_EQ(Progress(), "7 / 7 correct") << "the pieces lie where they were laid";
    // Moving the last piece away and dropping it breaks the solution, so that laying every piece
    // again is a fresh solve and not just another drop on a solved board.
    Place(Piece("Slant"), {0, 0}, 0);
    Piece("Slant").LetGo();
    LayEveryPiece();
    Piece("Slant").LetGo();
    EXPECT_EQ(EconomySystem::GetGold(), gold + 25) << "solved again, paid once";

    // Starts the game anew within the same test: the glow, the laid pieces and the fact that the
    // reward was paid must all come from what was saved.
    Launch();
    game->Frame();
    EXPECT_TRUE(Stone().solvedGlow->ActiveSelf());
    OpenBoard();
    EXPECT_EQ(Progress(), "7 / 7 correct");
    Piece("Slant").LetGo();
    EXPECT_EQ(EconomySystem::GetGold(), gold + 25) << "nor after a relaunch";
}

// The handle sits under its piece, unless there it would cover the progress line: then over it.
TEST_F(BoardTest, TheHandleNeverCoversTheProgressLine) {
    OpenBoard();
    auto& piece = Piece("Middle");
    auto& line = *PuzzleUi::Instance().debugCorrectText;
    glm::vec2 lineLow, lineHigh;
    line.CanvasBounds(lineLow, lineHigh);
    // Its handle's place below the piece is right on the line.
    const glm::vec2 overTheLine = (lineLow + lineHigh) * 0.5f - glm::vec2(handleOffset());
    // Subtracting the offset from the middle of the line puts the handle's usual place exactly on
    // it. With an offset of (0, -150), the piece sits 150 above the line's middle and its handle
    // would land back on the line.
    piece.widget->SetCanvasPosition(overTheLine);
    piece.CreateRotatorIfNew();
    game->Frame();
    auto& handle = *Scene().FindComponent<TangramRotator>();
    handle.UpdatePosition();
    EXPECT_FALSE(handle.CoversProgressLine());
    // Canvas y grows upwards, so a larger y means the handle has moved to the other side of its
    // piece.
    EXPECT_GT(handle.group->CanvasPosition().y, piece.Position().y) << "above its piece";
}

// A player who presses and drags at once (the pointer moves on in the frame it went down) still
// picks up the piece under the press.
TEST_F(BoardTest, AQuickPressAndDragPicksThePieceUp) {
    OpenBoard();
    auto& piece = Piece("Small Triangle");
    const glm::vec2 from = *Ui().HoldPoint(*piece.widget);
    // Slots are measured on the canvas and the pointer on the screen, so the target has to be
    // converted first.
    const glm::vec2 to = OnScreen(Slot(3).Position());
    auto& input = Scene().GetInput();
    // Press and move are both queued before a frame runs. The pick-up must therefore go by where
    // the press happened, not by where the pointer is when the frame handles it.
    input.PointerPress(from);
    input.PointerMove(from + glm::vec2(60, 40));
    game->Frame();
    EXPECT_TRUE(piece.isPickedUp);
    input.PointerMove(to);
    game->Frame();
    input.PointerRelease(to);
    game->Frame();
    EXPECT_EQ(Progress(), "1 / 7 correct");
}

TEST_F(BoardTest, APlayerDragsAPieceOntoItsSlotWithThePointer) {
    OpenBoard();
    auto& piece = Piece("Small Triangle");
    // Starts the piece away from its slot and unturned. The drag changes only its position, so the
    // drop can count because the slot accepts that angle.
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
    // Several frames give the piece time to catch up with the pointer and to grow to its held size
    // before either is measured.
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
    // The turn since the start, anticlockwise and brought into 0 to 360. After one clockwise
    // eighth it is -45 + 720 = 675, which leaves 315.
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
    // Half a notch alone is not enough for a step, so the remainder must be carried from one frame
    // to the next.
    input.Scroll(-0.5f);
    game->Frame();
    input.Scroll(-0.5f);
    game->Frame();
    EXPECT_NEAR(turned(), 0, 1e-3) << "half notches add up to one";
    input.PressKey(engine::Key::R);
    game->Frame();
    input.ReleaseKey(engine::Key::R);
    EXPECT_NEAR(turned(), 315, 1e-3) << "R turns it clockwise";
    // Shift goes down before R so that the frame sees both held; the turn then goes from 315 by 45
    // to 360, which reads as 0.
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
    // A handle is made in the viewer so that shutting it has one to clear away.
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
    // One press of Escape must be used up by the viewer: if it also reached the game behind, a
    // settings menu would show in the list of open menus.
    game->PressKey(engine::Key::Escape);
    EXPECT_FALSE(viewer.IsVisible());
    EXPECT_TRUE(Menus().empty()) << "and Escape opened no settings menu over the game";
}

}  // namespace
