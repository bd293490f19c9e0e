#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/state_value.h"

namespace quorrin {

// What the save file has no room for, kept beside it in DATA_DIR/BinarySaveData/<dataName>.world.json:
// the tangram pieces found and where each lies, what lies on each stone's board, which Tobbins
// follow or wait, where the camels stand and whether the player rides one. The save file's own
// layout stays as it is; this record is written in the same end-of-frame write.
struct WorldRecord {
    // Where a piece lies: its middle in the tray's (or the board's) units, and its angle in
    // degrees anticlockwise.
    struct Place {
        float x = 0;
        float y = 0;
        float angle = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };
    struct Piece {
        std::string piece;  // its pieceName
        Place place;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    struct Stone {
        std::string stone;  // its puzzleName
        bool solved = false;
        std::vector<Piece> laid;  // the pieces lying on its board
        friend bool operator==(const Stone&, const Stone&) = default;
    };
    struct Tobbin {
        std::string tobbin;      // its name
        bool waiting = false;    // false: following the player
        float x = 0, y = 0, z = 0;  // where it waits
        friend bool operator==(const Tobbin&, const Tobbin&) = default;
    };
    struct Camel {
        std::string camel;  // its camelId
        float x = 0, y = 0, z = 0;
        float facing = 0;  // degrees about the vertical
        bool ridden = false;
        friend bool operator==(const Camel&, const Camel&) = default;
    };

    // Found pieces in the tray (not on a board).
    std::vector<Piece> pieces;
    std::vector<Stone> stones;
    // Tobbins that have joined the player; the others are at home.
    std::vector<Tobbin> tobbins;
    std::vector<Camel> camels;

    bool Empty() const { return pieces.empty() && stones.empty() && tobbins.empty() && camels.empty(); }
    friend bool operator==(const WorldRecord&, const WorldRecord&) = default;
};

// The record as the JSON the file holds (and `quorrin-save dump` prints).
engine::StateValue WorldRecordToJson(const WorldRecord& record);

// A record read from JSON: entries of the wrong shape (a missing name, a number that is a text,
// a place that is not finite) are left out and counted; the rest is kept.
struct WorldRecordRead {
    WorldRecord record;
    std::size_t leftOut = 0;
};
// Throws SaveFileError (Damaged) when the value is not a world record at all (not an object).
WorldRecordRead WorldRecordFromJson(const engine::StateValue& json);

}  // namespace quorrin
