#include "game/boot/installers.h"

#include "game/boot/subsystem_installers.h"

namespace quorrin {

namespace {
// A subsystem joins the game with one line here (its install.h is found by the build, and the
// layer check reads this list for what the composition root may use). Earlier installers build
// what later ones find: the shared services first, the interface before the screens and boards
// that sit in it.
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
