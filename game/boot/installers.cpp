#include "game/boot/installers.h"

#include "game/bosses/install.h"
#include "game/buildings/install.h"
#include "game/combat/install.h"
#include "game/companions/install.h"
#include "game/core/install.h"
#include "game/defence/install.h"
#include "game/economy/install.h"
#include "game/effects/install.h"
#include "game/enemies/install.h"
#include "game/events/install.h"
#include "game/puzzles/install.h"
#include "game/quests/install.h"
#include "game/score_board/install.h"
#include "game/title/install.h"
#include "game/trade/install.h"
#include "game/ui/install.h"
#include "game/villagers/install.h"
#include "game/wizard/install.h"
#include "game/world/install.h"

namespace quorrin {

namespace {
// A subsystem joins the game with one line here. Earlier installers build what later ones find:
// the shared services first, the interface before the screens and boards that sit in it.
constexpr InstallFunction kInstallers[] = {
    &core::Install,
    &world::Install,
    &economy::Install,
    &effects::Install,
    &ui::Install,
    &combat::Install,
    &buildings::Install,
    &enemies::Install,
    &events::Install,
    &defence::Install,
    &title::Install,
    &score_board::Install,
    &villagers::Install,
    &quests::Install,
    &puzzles::Install,
    &wizard::Install,
    &bosses::Install,
    &trade::Install,
    &companions::Install,
};
}  // namespace

std::span<const InstallFunction> Installers() { return kInstallers; }

}  // namespace quorrin
