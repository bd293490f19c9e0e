#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace quorrin {

// On a creature that may leave something behind when it falls. Every creature's drop goes
// through `Choose`, whatever it leaves: a pickup here, an enemy's heap of gold or resource.
class Lootable : public engine::Component {
public:
    float dropChance = 1;                 // 0..1
    std::vector<std::string> lootToDrop;  // pickup templates, one chosen at random

    void DropLoot();

    // Whether a creature with `count` drops and `dropChance` leaves one, and which: a draw above
    // the chance drops nothing, otherwise a second draw picks. With nothing to drop nothing is
    // drawn.
    static std::optional<std::size_t> Choose(engine::Random& random, float dropChance, std::size_t count);
};

}  // namespace quorrin
