#pragma once
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "game/combat/combat_automation.h"
#include "game/core/game_manager.h"
#include "game/economy/pickup.h"
#include "game/enemies/enemy_spawner.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/ui_state.h"
#include "support/world_fixture.h"

namespace trade_test {

// The real world, played past the title, with the wandering enemies out of the way so nothing
// but the trade happens.
class TradeWorld : public testing_support::WorldTest {
protected:
    engine::Scene& Scene() { return game->scene; }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }
    void Own(const char* id, std::uint32_t level) {
        authored.ownedBuildings->Add(quorrin::BuildingSaveData(std::string(id), level));
    }
    void Play() {
        quorrin::BinaryDataSaver::SaveData(authored);
        Launch();
        Click("Play");
        Seconds(3);
        quorrin::EnemySpawner::StopSpawning();
        quorrin::EnemySpawner::KillAll();
        quorrin::GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        Seconds(0.5);
    }
    // Stands the player there and lets the camera settle.
    void StandAt(float x, float z) {
        quorrin::CombatAutomation::Teleport(Scene(), std::to_string(x) + " " + std::to_string(z));
        Seconds(0.5);
    }
    bool ScreenUp(const std::string& name) {
        for (const auto& screen : quorrin::LiveScreenNames())
            if (screen == name) return true;
        return false;
    }
    // Pickups of a kind that lie in the world (not yet collected).
    std::vector<quorrin::Pickup*> Lying(const std::string& kind) {
        std::vector<quorrin::Pickup*> found;
        for (auto* pickup : Scene().FindComponents<quorrin::Pickup>())
            if (pickup->Kind() == kind && !pickup->IsCollected() && !pickup->GetObject().IsDestroying())
                found.push_back(pickup);
        return found;
    }
};

}  // namespace trade_test
