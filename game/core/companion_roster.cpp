/*
 * Counts the enabled roster components in one shared number, which changes before onCountChange is
 * raised, so listeners read the new count.
 */
#include "game/core/companion_roster.h"

namespace quorrin {

std::size_t& CompanionRoster::Present() {
    static std::size_t present = 0;
    return present;
}

std::size_t CompanionRoster::Count() { return Present(); }

void CompanionRoster::OnEnable() {
    ++Present();
    onCountChange.Raise();
}

void CompanionRoster::OnDisable() {
    --Present();
    onCountChange.Raise();
}

}  // namespace quorrin
