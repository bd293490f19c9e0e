#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/save/save_records.h"

namespace quorrin {

// A fault in JSON given to the save tool; the message names the JSON path.
class SaveJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record as JSON: field names as in the record, lists as arrays of their elements (or
// null), inline values as nested objects, `guid` as an array of byte values. A float that is
// not finite is the string "NaN", "Infinity" or "-Infinity".
nlohmann::ordered_json SaveToJson(const GlobalSaveData& data);

// The reverse, strict: every field must be present with its exact type and range; lists are
// rebuilt element by element, as the game builds them.
GlobalSaveData SaveFromJson(const nlohmann::json& json);

}  // namespace quorrin
