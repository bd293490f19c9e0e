#include "game_state.h"

#include "engine/render/frame_rate.h"
#include "game/core/game_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/resource_inventory.h"
#include "game/ui/ui_state.h"

namespace quorrin_app {

nlohmann::json GameState(engine::Scene& scene) {
    nlohmann::json state;
    state["time"] = scene.Time().game.time;
    state["realTime"] = scene.Time().real.time;
    state["timeScale"] = scene.Time().game.timeScale;
    state["fps"] = engine::FrameRate::LastSecond();
    state["started"] = quorrin::GameManager::IsInit();
    state["gold"] = quorrin::EconomySystem::GetGold();
    nlohmann::json inventory = nlohmann::json::object();
    for (const auto* entry : quorrin::ResourceInventory::Get().Entries())
        inventory[entry->first.resourceName.value_or("")] = entry->second;
    state["inventory"] = inventory;
    state["menus"] = quorrin::OpenMenuNames();
    state["screens"] = quorrin::LiveScreenNames();
    state["texts"] = quorrin::VisibleTexts();
    return state;
}

}  // namespace quorrin_app
