/*
 * Turns the authored puzzle data into linked PuzzleData and MysteryPieceData objects, refusing
 * faulty input on the way. Read takes the shape sizes first, because slots and pieces both get
 * their size from that table, then goes through the puzzles in file order. Puzzles and pieces
 * point at each other with raw pointers, while the catalog's shared pointers keep them alive.
 * Register then passes the same objects on to the asset list.
 */
#include "game/puzzles/puzzle_catalog.h"

#include <cmath>
#include <map>
#include <set>

namespace quorrin {

namespace {

struct ShapeSize {
    float width = 1, height = 1;
};
using ShapeSizes = std::map<TangramShape, ShapeSize>;

// Fail must not return: after it, this line of code would read an empty optional. The other checks
// here count on the same, as they carry on with the value they tested.
TangramShape Shape(const engine::DataNode& node) {
    auto shape = TangramShapeFromName(node.String());
    if (!shape)
        node.Fail("\"" + node.String() +
                  "\" is not a shape (Diamond, LargeTriangle, MediumTriangle, SmallTriangle or Parallelogramm)");
    return *shape;
}

ShapeSizes ReadSizes(const engine::DataNode& node) {
    ShapeSizes sizes;
    // Goes through the known shapes, not the node's own entries, so each has a size afterwards and
    // the later sizes.at lookups succeed.
    for (TangramShape shape : kTangramShapes) {
        const engine::DataNode size = node[std::string(TangramShapeName(shape))];
        if (size.Size() != 2) size.Fail("must be [relativeWidth, relativeHeight]");
        for (std::size_t i = 0; i < 2; ++i)
            if (size[i].Number() <= 0 || size[i].Number() > 4) size[i].Fail("must be more than 0 and at most 4");
        sizes[shape] = {size[0].Float(), size[1].Float()};
    }
    return sizes;
}

// Every silhouette and every puzzle's pieces are one whole set: nothing more, nothing less.
void CheckIsOneSet(const engine::DataNode& list, const std::vector<TangramShape>& shapes) {
    std::map<TangramShape, int> count;
    // Indexing the map below gives 0 for a shape that never occurred, so a missing shape fails
    // like a surplus one. Seven pieces alone are not enough: three SmallTriangle and one
    // LargeTriangle also make seven with the rest, but are refused.
    for (TangramShape shape : shapes) ++count[shape];
    for (TangramShape shape : kTangramShapes)
        if (count[shape] != TangramSetCount(shape))
            list.Fail("a tangram set has two LargeTriangle, one MediumTriangle, two SmallTriangle, one Diamond and "
                      "one Parallelogramm; this one has " +
                      std::to_string(count[shape]) + " " + std::string(TangramShapeName(shape)));
}

glm::vec3 Place(const engine::DataNode& node, float bounds) {
    glm::vec3 at = node.Vec3();
    // Only x and z are limited, each on its own, so the allowed area is a square with its edge
    // included; the height is free.
    if (std::abs(at.x) > bounds || std::abs(at.z) > bounds)
        node.Fail("lies outside the world (more than " + std::to_string(static_cast<int>(bounds)) + " from the middle)");
    return at;
}

SolutionSlotLayout ReadSlot(const engine::DataNode& node, const ShapeSizes& sizes) {
    SolutionSlotLayout slot;
    slot.shape = Shape(node["shape"]);
    // Taken from the shape table and not from the slot, so a slot is exactly as large as the piece
    // that fits it.
    slot.size = glm::vec2(sizes.at(slot.shape).width, sizes.at(slot.shape).height) * PuzzleCatalog::kPieceUnit;
    const engine::DataNode position = node["position"];
    if (position.Size() != 2) position.Fail("must be [x, y]");
    slot.position = {position[0].Float(), position[1].Float()};
    // Limits the slot's middle only; its corners may reach further out.
    if (std::abs(slot.position.x) > 400 || std::abs(slot.position.y) > 300)
        position.Fail("must lie within 400 across and 300 up or down of the silhouette's middle");
    slot.rotation = node.Float("rotation", 0);
    // The fallback is the value the struct starts with, so defaults are changed in
    // SolutionSlotLayout alone.
    slot.maxCorrectDistance = node.Float("maxCorrectDistance", slot.maxCorrectDistance);
    if (slot.maxCorrectDistance < 0) node["maxCorrectDistance"].Fail("must not be negative");
    slot.rotationErrorTolerance = node.Float("rotationErrorTolerance", slot.rotationErrorTolerance);
    if (slot.rotationErrorTolerance < 0 || slot.rotationErrorTolerance > 180)
        node["rotationErrorTolerance"].Fail("must be from 0 to 180 degrees");
    slot.allow180degreeRotation = node.Bool("allow180degreeRotation", false);
    slot.allow90degreeRotation = node.Bool("allow90degreeRotation", false);
    return slot;
}

// "north", "south-east" ...: the way from the village to `at` (x east, z south).
std::string Compass(glm::vec3 at, glm::vec3 village) {
    static const char* const kWays[] = {"east", "south-east", "south", "south-west",
                                        "west", "north-west", "north", "north-east"};
    const glm::vec3 d = at - village;
    // With no distance there is no direction to speak of, so a stone at the village gets a phrase
    // of its own.
    if (std::abs(d.x) < 1e-3f && std::abs(d.z) < 1e-3f) return "in the village";
    const float degrees = std::atan2(d.z, d.x) * 180.f / 3.14159265f;
    // Angles start at east and grow towards south, in the order of kWays. An offset of (10, 10) in
    // x and z gives 45 degrees and sector 1, south-east; (0, -10) gives -90, so -2 + 8 = 6, north.
    // Adding 8 keeps the remainder from going negative.
    const int sector = static_cast<int>(std::lround(degrees / 45.f) + 8) % 8;
    return kWays[sector];
}

}  // namespace

std::string PuzzleCatalog::SpriteName(std::size_t pieceIndex) { return "tangram-piece-" + std::to_string(pieceIndex); }

PuzzleCatalog PuzzleCatalog::Read(const engine::DataNode& node, float worldBounds, glm::vec3 village) {
    const ShapeSizes sizes = ReadSizes(node["shapes"]);
    PuzzleCatalog catalog;
    // These sets live outside the loop, so names must be unique across the whole catalog, not just
    // within one puzzle.
    std::set<std::string> puzzleNames, pieceNames;
    // Runs on from puzzle to puzzle: with seven pieces each, the second puzzle starts at
    // "tangram-piece-7".
    std::size_t pieceIndex = 0;
    for (const auto& entry : node["puzzles"].Items()) {
        Puzzle puzzle;
        puzzle.data = std::make_shared<PuzzleData>();
        puzzle.data->puzzleName = entry["puzzleName"].NonEmptyString();
        if (!puzzleNames.insert(puzzle.data->puzzleName).second)
            entry["puzzleName"].Fail("\"" + puzzle.data->puzzleName + "\" is named twice");
        puzzle.position = Place(entry["position"], worldBounds);
        puzzle.turn = entry.Float("turn", 0);
        puzzle.data->direction = Compass(puzzle.position, village);
        if (entry.Has("rewardGold")) {
            const double gold = entry["rewardGold"].Number();
            // Checked while still a double, so the cast below cannot lose a fraction or a sign.
            if (gold < 0 || gold > 10000 || gold != std::floor(gold))
                entry["rewardGold"].Fail("must be a whole number of gold from 0 to 10000");
            puzzle.data->rewardGold = static_cast<std::uint32_t>(gold);
        }

        std::vector<TangramShape> shapes;
        for (const auto& slot : entry["slots"].Items()) {
            puzzle.data->puzzleObjects.slots.push_back(ReadSlot(slot, sizes));
            shapes.push_back(puzzle.data->puzzleObjects.slots.back().shape);
        }
        CheckIsOneSet(entry["slots"], shapes);

        shapes.clear();
        for (const auto& item : entry["pieces"].Items()) {
            Piece piece;
            piece.data = std::make_shared<MysteryPieceData>();
            auto& data = *piece.data;
            data.shape = Shape(item["shape"]);
            data.pieceName = item["pieceName"].NonEmptyString();
            if (!pieceNames.insert(data.pieceName).second)
                item["pieceName"].Fail("\"" + data.pieceName + "\" is named twice");
            data.sprite = SpriteName(pieceIndex++);
            data.relativeWidth = sizes.at(data.shape).width;
            data.relativeHeight = sizes.at(data.shape).height;
            data.colour = item["colour"].Colour();
            // The data sits on the heap behind a shared pointer, so this address stays good when
            // `puzzle` is moved into the catalog. An address inside `puzzle` itself would not.
            data.puzzle = puzzle.data.get();
            puzzle.data->pieces.push_back(piece.data.get());
            piece.position = Place(item["position"], worldBounds);
            shapes.push_back(data.shape);
            puzzle.pieces.push_back(std::move(piece));
        }
        CheckIsOneSet(entry["pieces"], shapes);
        catalog.puzzles.push_back(std::move(puzzle));
    }
    if (catalog.puzzles.empty()) node["puzzles"].Fail("must hold at least one puzzle");
    return catalog;
}

void PuzzleCatalog::Register() const {
    for (const auto& puzzle : puzzles) {
        Assets::Add(puzzle.data);
        for (const auto& piece : puzzle.pieces) Assets::Add(piece.data);
    }
}

// Keeps the order in which Read numbered the pieces, so an index into this list is also the one
// SpriteName takes. The pointers do not keep the pieces alive.
std::vector<const MysteryPieceData*> PuzzleCatalog::AllPieces() const {
    std::vector<const MysteryPieceData*> all;
    for (const auto& puzzle : puzzles)
        for (const auto& piece : puzzle.pieces) all.push_back(piece.data.get());
    return all;
}

}  // namespace quorrin
