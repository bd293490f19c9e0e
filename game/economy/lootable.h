#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace quorrin {

// On a creature that may leave something behind when it falls.
class Lootable : public engine::Component {
public:
    float dropChance = 1;                // 0..1
    std::vector<std::string> lootToDrop;  // pickup templates, one chosen at random

    void DropLoot();
};

}  // namespace quorrin
