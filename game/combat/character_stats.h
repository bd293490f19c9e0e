#pragma once
#include <string>
#include <utility>

#include "game/core/assets.h"

namespace quorrin {

// The authored identity of a kind of character; kills are counted under its id.
class CharacterStats : public Asset {
public:
    std::string id;
    std::string displayName;
};

// A kind whose enemies report their deaths (EnemyCombat::onEnemyKilled) under its id: the only
// kinds a kill quest can be finished with. The enemies register one for each kind they field.
class KillReportingKind : public Asset {
public:
    explicit KillReportingKind(std::string kindId) : id(std::move(kindId)) {}
    std::string id;
};

}  // namespace quorrin
