/*
 * Builds the combat world from three data files, then registers the load hook, state readers and
 * commands that work on it.
 */
#include "game/combat/install.h"

#include "game/combat/combat_automation.h"
#include "game/combat/combat_content.h"
#include "game/combat/combat_world.h"
#include "game/combat/player_combat.h"
#include "game/combat/super_attack.h"
#include "game/core/world_layout.h"

namespace quorrin::combat {

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    const PlayerTuning tuning = PlayerTuning::Read(installer.Data("player.json"));
    const SpellBook spells = SpellBook::Read(installer.Data("spells.json"));
    const WorldLayout world = WorldLayout::Read(installer.Data("world.json"));
    CombatWorld::Build(scene, tuning, spells, world.playerStart);

    // The save data handed in is ignored, because LoadCombatStats looks up the record through
    // GameManager.
    installer.OnLaunchLoad(LaunchSection::CombatStats, [](const GlobalSaveData&) { PlayerCombat::LoadCombatStats(); });
    installer.AddState("player", [] { return CombatAutomation::PlayerState(); });
    installer.AddState("superCharge", [] { return engine::StateValue(SuperAttack::currentCharge_); });
    installer.AddCommand("goto", [&scene](const std::string& name) { CombatAutomation::Goto(scene, name); });
    // `world` is gone when the command runs, so its bounds are copied into the lambda; `scene` is
    // held by reference and must outlive it.
    installer.AddCommand("teleport", [&scene, bounds = world.bounds](const std::string& xz) {
        CombatAutomation::Teleport(scene, xz, bounds);
    });
}

}  // namespace quorrin::combat
