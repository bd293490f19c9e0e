#include <cmath>

#include "game/puzzles/tangram_picture.h"
#include "puzzle_fixture.h"

namespace {

using namespace quorrin;
using testing_support::PuzzleTest;

class SlotTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Launch();
        CollectAll();
        OpenBoard();
        // Everything but the piece under test lies far off in the tray.
        for (auto* piece : Scene().FindComponents<TangramPieceUi>()) Place(*piece, {1100, 600}, 0);
    }
};

struct SlotCase {
    const char* what;
    std::size_t slot;     // in the fixture's order
    const char* piece;
    float distance;       // from the slot's centre, along a slant
    float turn;           // the piece's angle minus the slot's
    bool solved;
};

// The tolerances at and just past each limit: 700 squared units of distance (about 26.46 units),
// 25 whole degrees of turn, rounded halves to even, and the half and quarter turns some shapes
// allow.
const SlotCase kCases[] = {
    {"20 units off, 20 degrees turned", 0, "Big One", 20, 20, true},
    {"27 units off is 729 squared", 0, "Big One", 27, 0, false},
    {"exactly 700 squared", 0, "Big One", std::sqrt(700.f), 0, true},
    {"700.4 squared rounds down to the limit", 0, "Big One", std::sqrt(700.4f), 0, true},
    {"700.6 squared rounds up past it", 0, "Big One", std::sqrt(700.6f), 0, false},
    {"25 degrees", 0, "Big One", 0, 25, true},
    {"26 degrees", 0, "Big One", 0, 26, false},
    {"-25 degrees", 0, "Big One", 0, -25, true},
    {"25.4 degrees rounds to 25", 0, "Big One", 0, 25.4f, true},
    {"25.5 degrees rounds to even 26", 0, "Big One", 0, 25.5f, false},
    {"24.5 degrees rounds to even 24", 0, "Big One", 0, 24.5f, true},
    {"the wrong shape, right on it", 0, "Middle", 0, 0, false},
    {"a large triangle half round where the slot does not allow it", 0, "Big One", 0, 180, false},
    {"a large triangle half round where the slot allows it", 1, "Big One", 0, 180, true},
    {"a large triangle a quarter round even where half is allowed", 1, "Big One", 0, 90, false},
    {"a square a quarter round", 5, "Square", 0, 90, true},
    {"a square three quarters round", 5, "Square", 0, 270, true},
    {"a square an eighth round (one press of the handle)", 5, "Square", 0, 45, false},
    {"a parallelogram half round", 6, "Slant", 0, 180, true},
    {"a parallelogram a quarter round", 6, "Slant", 0, 90, false},
    {"angles wrap: 10 degrees past a full turn", 4, "Small Two", 0, 370, true},
    {"a small triangle turned 45 into a medium's slot", 2, "Small Two", 0, 0, false},
};

TEST_F(SlotTest, TolerancesOfDistanceShapeAndTurn) {
    for (const SlotCase& c : kCases) {
        SCOPED_TRACE(c.what);
        for (auto* piece : Scene().FindComponents<TangramPieceUi>()) Place(*piece, {1100, 600}, 0);
        auto& slot = Slot(c.slot);
        const glm::vec2 along = glm::vec2(0.6f, 0.8f) * c.distance;
        Place(Piece(c.piece), slot.Position() + along, slot.Angle() + c.turn);
        EXPECT_EQ(slot.CheckSolved(), c.solved);
        EXPECT_EQ(slot.solved, c.solved);
    }
}

TEST_F(SlotTest, TheNearestPieceDecidesAndTiesGoToTheOneListedFirst) {
    auto& slot = Slot(3);  // a small triangle's
    // "Small Triangle" comes after "Middle" in the scene's list.
    Place(Piece("Middle"), slot.Position() + glm::vec2(10, 0), slot.Angle());
    Place(Piece("Small Triangle"), slot.Position() - glm::vec2(10, 0), slot.Angle());
    EXPECT_FALSE(slot.CheckSolved()) << "two at the same distance: the first listed, the wrong shape, is taken";
    EXPECT_FALSE(slot.debug_closestShapeMatch);

    Place(Piece("Small Triangle"), slot.Position() - glm::vec2(9, 0), slot.Angle());
    EXPECT_TRUE(slot.CheckSolved()) << "a little nearer wins";

    // A wrong piece nearer than a right one hides it: each slot looks only at its nearest.
    Place(Piece("Middle"), slot.Position() + glm::vec2(2, 0), 0);
    EXPECT_FALSE(slot.CheckSolved());
}

TEST_F(SlotTest, DebugColoursTintTheSlotByTheResult) {
    auto& slot = Slot(3);
    slot.debug_colorDebug = true;
    Place(Piece("Small Triangle"), slot.Position(), slot.Angle());
    slot.CheckSolved();
    const glm::vec4 solvedTint = slot.debugImage->colour;
    Place(Piece("Small Triangle"), slot.Position() + glm::vec2(100, 0), slot.Angle());
    slot.CheckSolved();
    EXPECT_NE(slot.debugImage->colour, solvedTint);
    EXPECT_GT(solvedTint.g, solvedTint.r) << "green when solved";
    EXPECT_GT(slot.debugImage->colour.r, slot.debugImage->colour.g) << "red when not";
}

}  // namespace
