#include "game/companions/install.h"

#include "game/companions/companion_roster.h"

namespace quorrin::companions {

void Install(Installer& installer) {
    installer.AddState("companions", [] { return engine::StateValue(CompanionRoster::Count()); });
}

}  // namespace quorrin::companions
