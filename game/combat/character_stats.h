#pragma once
#include <string>

#include "game/core/assets.h"

namespace quorrin {

// The authored identity of a kind of character; kills are counted under its id.
class CharacterStats : public Asset {
public:
    std::string id;
    std::string displayName;
};

}  // namespace quorrin
