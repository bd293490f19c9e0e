#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/state_value.h"

namespace engine {

// JSON text that could not be read, or that is beyond the bounds it was read with.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds for reading JSON from a file we did not write ourselves.
struct JsonLimits {
    std::size_t maxDepth = 16;         // arrays and objects inside each other
    std::size_t maxValues = 1u << 20;  // every value, however deep
};

// Reads one JSON document (an object's keys keep their order; a repeated key keeps its last
// value). Nesting and the number of values are checked while reading, so a hostile text costs
// at most its own size and never deep recursion. Throws JsonTextError.
StateValue ParseJsonText(std::string_view text, const JsonLimits& limits = {});

// The value as compact JSON; texts that are not valid UTF-8 have those bytes replaced.
std::string ToJsonText(const StateValue& value);

}  // namespace engine
