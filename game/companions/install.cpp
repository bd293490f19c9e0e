#include "game/companions/install.h"

namespace quorrin::companions {

// The roster is a marker the companions carry; it needs nothing built. The companions and
// camels themselves, and their state, come from game/party, which may reach the fight and the
// dialogue that the pickups and boards below it must not.
void Install(Installer&) {}

}  // namespace quorrin::companions
