/*
 * Checks PuzzleCatalog::Read on three kinds of input: the small fixture text, broken variants of
 * that text, and the authored puzzles.json. The fixture text shows which fields, defaults and
 * sizes come out of a good file. The broken variants each change one spot and expect a fault that
 * gives the path to the bad field. The authored data goes through the same reader, then has its
 * slots measured as geometry, by total area and by sampling points for overlaps.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/data_reader.h"
#include "game/puzzles/puzzle_catalog.h"
#include "puzzle_fixture.h"

namespace {

using namespace quorrin;

// Turns a read into a comparable string: the DataError's message, or "(no fault)" when the text is
// accepted. Any other exception type passes through and fails the test.
std::string FaultOf(const std::string& text) {
    try {
        // The 150 bounds where things may lie in the world: the cases below have a piece at x =
        // 900 refused, while the fixture's own piece at x = 90 is accepted.
        PuzzleCatalog::Read(engine::DataNode::Parse(text, "puzzles.json"), 150);
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "(no fault)";
}

// Changes only the first occurrence of the searched text. The check on the search matters: if the
// fixture is reworded and the text is no longer found, the case reports that here instead of
// quietly testing an unbroken file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(PuzzleCatalog, ReadsPuzzlesSlotsAndPiecesWithTheirSizes) {
    auto catalog = PuzzleCatalog::Read(engine::DataNode::Parse(testing_support::kFixturePuzzles, "puzzles.json"), 150);
    ASSERT_EQ(catalog.puzzles.size(), 1u);
    const auto& puzzle = catalog.puzzles[0];
    EXPECT_EQ(puzzle.data->puzzleName, "Test Stone");
    EXPECT_EQ(puzzle.position, glm::vec3(20, 0, 20));
    const auto& slots = puzzle.data->puzzleObjects.slots;
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_EQ(slots[2].shape, TangramShape::MediumTriangle);
    EXPECT_EQ(slots[2].rotation, 45);
    EXPECT_EQ(slots[0].maxCorrectDistance, 700) << "the design's defaults";
    EXPECT_EQ(slots[0].rotationErrorTolerance, 25);
    EXPECT_TRUE(slots[5].allow90degreeRotation);
    EXPECT_FALSE(slots[6].allow90degreeRotation);
    // A slot's size is the shape's relative size times 180: LargeTriangle is [1.0, 0.5], which
    // gives 180 by 90.
    EXPECT_EQ(slots[0].size, glm::vec2(180, 90));
    ASSERT_EQ(puzzle.pieces.size(), 7u);
    const auto& slant = *puzzle.pieces[6].data;
    EXPECT_EQ(slant.pieceName, "Slant");
    EXPECT_EQ(slant.shape, TangramShape::Parallelogramm);
    EXPECT_FLOAT_EQ(slant.relativeWidth, 0.75f);
    EXPECT_FLOAT_EQ(slant.relativeHeight, 0.25f);
    // The sprite number is the piece's index in the list, counted from zero, so the seventh piece
    // gets 6.
    EXPECT_EQ(slant.sprite, "tangram-piece-6");
}

TEST(PuzzleCatalog, AFaultNamesTheFileTheFieldAndWhatIsWrong) {
    const std::string good = testing_support::kFixturePuzzles;
    struct Case {
        std::string text, fault;
    };
    // Each text is the good fixture with one edit, apart from the last, which is written out to
    // have no puzzles. The search strings carry enough neighbouring text to hit one entry:
    // "MediumTriangle" followed directly by a position matches the slot, since a piece has its
    // colour in between.
    const Case cases[] = {
        {Replaced(good, R"("shape": "MediumTriangle", "position": [-160)", R"("shape": "Triangle", "position": [-160)"),
         "puzzles.json: puzzles[0].slots[2].shape: \"Triangle\" is not a shape"},
        {Replaced(good, R"("shape": "MediumTriangle", "position": [-160)", R"("shape": "SmallTriangle", "position": [-160)"),
         "puzzles.json: puzzles[0].slots: a tangram set has two LargeTriangle"},
        {Replaced(good, R"({"pieceName": "Slant", "shape": "Parallelogramm")", R"({"pieceName": "Slant", "shape": "Diamond")"),
         "this one has 2 Diamond"},
        {Replaced(good, R"("pieceName": "Big Two")", R"("pieceName": "Big One")"),
         "puzzles.json: puzzles[0].pieces[1].pieceName: \"Big One\" is named twice"},
        {Replaced(good, R"("position": [90, 0, 20])", R"("position": [900, 0, 20])"),
         "puzzles.json: puzzles[0].pieces[6].position: lies outside the world"},
        {Replaced(good, R"("colour": "#cf7446")", R"("colour": "orange")"), "puzzles.json: puzzles[0].pieces[6].colour:"},
        {Replaced(good, R"("SmallTriangle": [0.5, 0.25])", R"("SmallTriangle": [0.5, 0])"),
         "puzzles.json: shapes.SmallTriangle[1]: must be more than 0"},
        {Replaced(good, R"("Diamond": [0.5, 0.5], )", ""), "puzzles.json: shapes.Diamond: is missing"},
        {Replaced(good, R"("position": [0, 0], "rotation": 0})", R"("position": [0], "rotation": 0})"),
         "puzzles.json: puzzles[0].slots[3].position: must be [x, y]"},
        {Replaced(good, R"("rotation": 90})", R"("rotation": 90, "rotationErrorTolerance": 200})"),
         "puzzles.json: puzzles[0].slots[4].rotationErrorTolerance: must be from 0 to 180 degrees"},
        {Replaced(good, R"("puzzleName": "Test Stone")", R"("puzzleName": "")"),
         "puzzles.json: puzzles[0].puzzleName: must not be empty"},
        {R"({"shapes": {"Diamond": [0.5, 0.5], "LargeTriangle": [1, 0.5], "MediumTriangle": [0.7, 0.35],
             "SmallTriangle": [0.5, 0.25], "Parallelogramm": [0.75, 0.25]}, "puzzles": []})",
         "puzzles.json: puzzles: must hold at least one puzzle"},
    };
    for (const Case& c : cases) {
        std::string fault = FaultOf(c.text);
        // The expected text need only be part of the message, so a case can give just the path, as
        // the colour one does, or only the end of a long sentence.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault << "\n  expected: " << c.fault;
    }
}

// The authored silhouettes: each is one set laid without overlap, so it can be filled exactly.
TEST(PuzzleCatalog, EveryAuthoredSilhouetteIsOneWholeSetWithoutOverlaps) {
    // Reads the authored file instead of the fixture, so a silhouette added to it is checked here
    // without any change to the test.
    auto catalog = PuzzleCatalog::Read(
        engine::DataNode::Load(std::filesystem::path(QUORRIN_TEST_DATA_DIR) / "puzzles.json"), 150);
    // A lower bound, so adding puzzles keeps this passing. It also stops the loop below from
    // passing on an empty list.
    EXPECT_GE(catalog.puzzles.size(), 5u);
    for (const auto& puzzle : catalog.puzzles) {
        SCOPED_TRACE(puzzle.data->puzzleName);
        struct Tile {
            TangramShape shape;
            glm::vec2 centre, size;
            float angle;
        };
        std::vector<Tile> tiles;
        for (const auto& slot : puzzle.data->puzzleObjects.slots)
            tiles.push_back({slot.shape, slot.position, slot.size, glm::radians(slot.rotation)});
        // Parallelograms fill two thirds of their box, the others half.
        float area = 0;
        // With the fixture's relative sizes the sum is 2 x 8100 for the large triangles, about
        // 4050 for the medium, 2 x 2025 for the small, 4050 for the square and 135 x 45 x 2/3 =
        // 4050 for the parallelogram: 32400, or 180 squared. The one percent leaves room for
        // rounded sizes.
        for (const auto& t : tiles) area += t.size.x * t.size.y * (t.shape == TangramShape::Parallelogramm ? 2.f / 3 : 0.5f);
        EXPECT_NEAR(area, 180.f * 180.f, 180.f * 180.f * 0.01f) << "the seven pieces make a 180 by 180 square";

        // Sample a grid: no point lies in two slots (a hair inside their edges).
        auto inside = [](const Tile& t, glm::vec2 p, float shrink) {
            glm::vec2 d = p - t.centre;
            // Turns the point back by the tile's angle, so the outline test can work on an
            // unrotated shape centred on the origin.
            glm::vec2 local{d.x * std::cos(-t.angle) - d.y * std::sin(-t.angle),
                            d.x * std::sin(-t.angle) + d.y * std::cos(-t.angle)};
            // Dividing by the size makes the box run from -0.5 to 0.5. Taking 3 off the size first
            // pulls the edges in: a side of 180 ends at 88.5 from the centre instead of 90.
            // Without that, tiles that merely share an edge could both claim a point on it.
            glm::vec2 unit = local / (t.size - shrink);
            return InsideTangramOutline(t.shape, unit);
        };
        int overlaps = 0, covered = 0;
        for (float y = -300; y <= 300; y += 2)
            for (float x = -300; x <= 300; x += 2) {
                int hits = 0;
                for (const auto& t : tiles) hits += inside(t, {x, y}, 3) ? 1 : 0;
                // A point inside two or more tiles counts once as an overlap and once as covered.
                overlaps += hits > 1;
                covered += hits > 0;
            }
        EXPECT_EQ(overlaps, 0);
        // Samples are 2 units apart both ways, so each stands for 4 square units. The limit is 90
        // percent of the square because the shrunken tiles leave thin uncovered strips along their
        // edges.
        EXPECT_GT(covered * 4.f, 180.f * 180.f * 0.9f);
    }
}

}  // namespace
