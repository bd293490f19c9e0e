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

    // How texts name it. `resourceName` is its identity in saves and messages and never changes;
    // these are only for reading: "1 Cactus Flower", "3 Cactus Flowers", "Received an Ankh".
    std::string singular;  // after "1": "bundle of Dates"
    std::string plural;    // after any other count: "bundles of Dates"
    std::string article;   // the name with its article: "a bundle of Dates"

    // "1 Ankh", "3 Ankhs", "0 Ankhs".
    std::string CountText(std::int64_t count) const;
    // Authored forms when given; otherwise all three from the name ("an" before a vowel).
    void SetDisplayForms(const std::string& singularForm, const std::string& pluralForm, const std::string& articleForm);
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
