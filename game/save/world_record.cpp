/*
 * Converts a WorldRecord to a JSON value and back; the two directions must agree on every key.
 * Writing walks the four lists and copies each entry's fields into an object. Reading forgives bad
 * entries: small readers check one member each, entry readers combine them and give nothing when
 * one fails, and list readers drop such an entry and count it. One counter, the result's leftOut,
 * is passed by reference down to the pieces on a stone's board.
 */
#include "game/save/world_record.h"

#include <cmath>
#include <optional>

#include "game/save/save_file_error.h"

namespace quorrin {

namespace {

using engine::StateValue;

// Names in the record are short; a longer one is not a name the game gave.
constexpr std::size_t kMaxName = 200;
// Places lie well inside the world (and the tray); anything beyond is not a place.
constexpr double kMaxCoordinate = 1e6;

StateValue PlaceJson(const WorldRecord::Piece& piece) {
    StateValue entry = StateValue::Object();
    entry["piece"] = piece.piece;
    entry["x"] = piece.place.x;
    entry["y"] = piece.place.y;
    entry["angle"] = piece.place.angle;
    return entry;
}

StateValue PiecesJson(const std::vector<WorldRecord::Piece>& pieces) {
    StateValue list = StateValue::Array();
    for (const auto& piece : pieces) list.Push(PlaceJson(piece));
    return list;
}

// The readers give nothing for a member that is missing or of the wrong kind.
std::optional<std::string> Name(const StateValue& entry, const char* key) {
    const StateValue* value = entry.Find(key);
    if (!value || value->GetKind() != StateValue::Kind::Text) return std::nullopt;
    const std::string& text = value->AsText();
    // The size is in bytes, not characters: 200 pass and 201 do not. An empty name is refused too,
    // and the caller then gives up the whole entry.
    if (text.empty() || text.size() > kMaxName) return std::nullopt;
    return text;
}

std::optional<float> Coordinate(const StateValue& entry, const char* key) {
    const StateValue* value = entry.Find(key);
    if (!value || !value->IsNumber()) return std::nullopt;
    const double number = value->AsNumber();
    // Tested as a double, before narrowing, so the cast stays well within a float's range. NaN
    // needs the isfinite check, since comparing it with the limit is false. The limit is inclusive
    // and covers angles and facings as well: -1000000 passes, 1000001 does not.
    if (!std::isfinite(number) || std::fabs(number) > kMaxCoordinate) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<bool> Flag(const StateValue& entry, const char* key) {
    const StateValue* value = entry.Find(key);
    if (!value) return false;  // a flag left out is off
    // A flag that is present must be a real boolean: a "solved" of 1 gives nothing, and ReadStone
    // then drops the stone.
    if (value->GetKind() != StateValue::Kind::Bool) return std::nullopt;
    return value->AsBool();
}

// The entries of the list `key` (none when it is missing or not a list).
const std::vector<StateValue>* Entries(const StateValue& json, const char* key, std::size_t& leftOut) {
    const StateValue* list = json.Find(key);
    // A missing or null list counts as empty and adds nothing to leftOut; a value of another kind
    // adds one, whatever it holds.
    if (!list || list->IsNull()) return nullptr;
    if (list->GetKind() != StateValue::Kind::Array) {
        ++leftOut;
        return nullptr;
    }
    // Points into `json`, so it is good only while that value lives unchanged.
    return &list->Items();
}

std::optional<WorldRecord::Piece> ReadPiece(const StateValue& entry) {
    if (entry.GetKind() != StateValue::Kind::Object) return std::nullopt;
    auto name = Name(entry, "piece");
    auto x = Coordinate(entry, "x"), y = Coordinate(entry, "y"), angle = Coordinate(entry, "angle");
    if (!name || !x || !y || !angle) return std::nullopt;
    return WorldRecord::Piece{*name, {*x, *y, *angle}};
}

std::vector<WorldRecord::Piece> ReadPieces(const StateValue& json, const char* key, std::size_t& leftOut) {
    std::vector<WorldRecord::Piece> pieces;
    const auto* entries = Entries(json, key, leftOut);
    if (!entries) return pieces;
    for (const auto& entry : *entries) {
        if (auto piece = ReadPiece(entry))
            pieces.push_back(std::move(*piece));
        else
            ++leftOut;
    }
    return pieces;
}

std::optional<WorldRecord::Stone> ReadStone(const StateValue& entry, std::size_t& leftOut) {
    if (entry.GetKind() != StateValue::Kind::Object) return std::nullopt;
    auto name = Name(entry, "stone");
    auto solved = Flag(entry, "solved");
    if (!name || !solved) return std::nullopt;
    // Bad pieces are dropped while the stone stays: two of them add 2 to leftOut. A stone refused
    // above never gets here, so it counts once, in ReadList, however many pieces it lists.
    return WorldRecord::Stone{*name, *solved, ReadPieces(entry, "laid", leftOut)};
}

std::optional<WorldRecord::Tobbin> ReadTobbin(const StateValue& entry) {
    if (entry.GetKind() != StateValue::Kind::Object) return std::nullopt;
    auto name = Name(entry, "tobbin");
    auto state = Name(entry, "state");
    if (!name || !state || (*state != "following" && *state != "waiting")) return std::nullopt;
    WorldRecord::Tobbin tobbin{*name, *state == "waiting"};
    // Only a waiting Tobbin needs a place; a following one keeps zeros, and coordinates in its
    // entry are ignored.
    if (tobbin.waiting) {
        auto x = Coordinate(entry, "x"), y = Coordinate(entry, "y"), z = Coordinate(entry, "z");
        if (!x || !y || !z) return std::nullopt;
        tobbin.x = *x, tobbin.y = *y, tobbin.z = *z;
    }
    return tobbin;
}

std::optional<WorldRecord::Camel> ReadCamel(const StateValue& entry) {
    if (entry.GetKind() != StateValue::Kind::Object) return std::nullopt;
    auto name = Name(entry, "camel");
    auto x = Coordinate(entry, "x"), y = Coordinate(entry, "y"), z = Coordinate(entry, "z");
    auto facing = Coordinate(entry, "facing");
    auto ridden = Flag(entry, "ridden");
    if (!name || !x || !y || !z || !facing || !ridden) return std::nullopt;
    return WorldRecord::Camel{*name, *x, *y, *z, *facing, *ridden};
}

// `read` takes one entry and returns an optional, empty meaning leave out and count. Duplicates
// are not merged: two entries with the same name both stay, in file order.
template <typename T, typename Read>
std::vector<T> ReadList(const StateValue& json, const char* key, std::size_t& leftOut, Read read) {
    std::vector<T> list;
    const auto* entries = Entries(json, key, leftOut);
    if (!entries) return list;
    for (const auto& entry : *entries) {
        if (auto value = read(entry))
            list.push_back(std::move(*value));
        else
            ++leftOut;
    }
    return list;
}

}  // namespace

StateValue WorldRecordToJson(const WorldRecord& record) {
    StateValue json = StateValue::Object();
    json["pieces"] = PiecesJson(record.pieces);
    StateValue stones = StateValue::Array();
    for (const auto& stone : record.stones) {
        StateValue entry = StateValue::Object();
        entry["stone"] = stone.stone;
        entry["solved"] = stone.solved;
        entry["laid"] = PiecesJson(stone.laid);
        stones.Push(std::move(entry));
    }
    json["stones"] = std::move(stones);
    StateValue tobbins = StateValue::Array();
    for (const auto& tobbin : record.tobbins) {
        StateValue entry = StateValue::Object();
        entry["tobbin"] = tobbin.tobbin;
        entry["state"] = tobbin.waiting ? "waiting" : "following";
        // Matches ReadTobbin, which refuses a waiting Tobbin that lacks x, y or z.
        if (tobbin.waiting) {
            entry["x"] = tobbin.x;
            entry["y"] = tobbin.y;
            entry["z"] = tobbin.z;
        }
        tobbins.Push(std::move(entry));
    }
    json["tobbins"] = std::move(tobbins);
    StateValue camels = StateValue::Array();
    for (const auto& camel : record.camels) {
        StateValue entry = StateValue::Object();
        entry["camel"] = camel.camel;
        entry["x"] = camel.x;
        entry["y"] = camel.y;
        entry["z"] = camel.z;
        entry["facing"] = camel.facing;
        entry["ridden"] = camel.ridden;
        camels.Push(std::move(entry));
    }
    json["camels"] = std::move(camels);
    return json;
}

WorldRecordRead WorldRecordFromJson(const StateValue& json) {
    // The one case refused outright; an empty object gives an empty record with leftOut 0.
    if (json.GetKind() != StateValue::Kind::Object) throw SaveFileError("not a world record (not a JSON object)");
    WorldRecordRead read;
    // Refers to the counter inside the result, so the readers below add straight into what is
    // returned.
    std::size_t& leftOut = read.leftOut;
    read.record.pieces = ReadPieces(json, "pieces", leftOut);
    // ReadStone also needs the counter, which ReadList does not hand to `read`, so the lambda
    // captures it.
    read.record.stones = ReadList<WorldRecord::Stone>(json, "stones", leftOut,
                                                      [&](const StateValue& e) { return ReadStone(e, leftOut); });
    read.record.tobbins = ReadList<WorldRecord::Tobbin>(json, "tobbins", leftOut, ReadTobbin);
    read.record.camels = ReadList<WorldRecord::Camel>(json, "camels", leftOut, ReadCamel);
    return read;
}

}  // namespace quorrin
