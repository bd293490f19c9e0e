#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/assets.h"

namespace quorrin {

// One resource type of the game (authored).
class ResourceData : public Asset {
public:
    std::string resourceName;
    std::string sprite;  // icon name, as in <sprite name="...">
    std::uint32_t shopCost = 0;
    std::string resourceHint;
};

// A resource type with an amount, for authored content (costs, wants, rewards).
class ItemInfoScriptable : public Asset {
public:
    const ResourceData* data = nullptr;
    std::int32_t amount = 0;
};

// A list of authored texts (the default camel names).
class StringArray : public Asset {
public:
    std::vector<std::string> array;
};

// A (resource, amount) pair of a cost or a want.
struct ResourceAmount {
    const ResourceData* resource = nullptr;
    std::int32_t amount = 0;
};

}  // namespace quorrin
