#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/data_reader.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// The authored tangram puzzles (data/puzzles.json): each puzzle's silhouette, the stone in the
// world that opens it, and its seven pieces with the places they lie.
struct PuzzleCatalog {
    struct Piece {
        std::shared_ptr<MysteryPieceData> data;
        glm::vec3 position{0};
    };
    struct Puzzle {
        std::shared_ptr<PuzzleData> data;
        glm::vec3 position{0};  // the stone
        float turn = 0;         // degrees about the vertical
        std::vector<Piece> pieces;
    };

    // Draggable pieces are relativeWidth x relativeHeight units of this many interface units.
    static constexpr float kPieceUnit = 180;

    std::vector<Puzzle> puzzles;

    // Every fault is worded "puzzles.json: field: what is wrong". Places must lie within
    // `worldBounds` of the origin. `village` is where the stones' directions are read from.
    static PuzzleCatalog Read(const engine::DataNode& node, float worldBounds, glm::vec3 village = glm::vec3(0));
    // The icon name of the piece at this index of all pieces, in file order.
    static std::string SpriteName(std::size_t pieceIndex);
    // Hands the puzzles and pieces to the scene's asset list.
    void Register() const;
    std::vector<const MysteryPieceData*> AllPieces() const;
};

}  // namespace quorrin
