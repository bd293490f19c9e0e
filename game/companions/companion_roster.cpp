/*
 * Counts the enabled CompanionRoster components in one shared number, changing it before each
 * score board refresh so the refresh finds the new count.
 */
#include "game/companions/companion_roster.h"

#include "game/core/score_board.h"

namespace quorrin {

std::size_t& CompanionRoster::Present() {
    static std::size_t present = 0;
    return present;
}

std::size_t CompanionRoster::Count() { return Present(); }

void CompanionRoster::OnEnable() {
    ++Present();
    ScoreBoard::Refresh();
}

void CompanionRoster::OnDisable() {
    --Present();
    ScoreBoard::Refresh();
}

}  // namespace quorrin
