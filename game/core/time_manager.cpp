/*
 * Keeps the list of objects that hold game time still: Stop adds the caller and sets the scale to
 * 0, and Continue sets it to 1 once the list is empty.
 */
#include "game/core/time_manager.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace quorrin {

void TimeManager::Stop(engine::Object& caller) {
    auto& holders = Instance().stoppingTransforms;
    // A caller is listed once however often it stops, so a single Continue releases it.
    if (std::find(holders.begin(), holders.end(), &caller) != holders.end()) return;
    holders.push_back(&caller);
    Instance().GetScene().Time().game.timeScale = 0;
}

void TimeManager::Continue(engine::Object& caller) {
    auto& holders = Instance().stoppingTransforms;
    holders.erase(std::remove(holders.begin(), holders.end(), &caller), holders.end());
    if (holders.empty()) Instance().GetScene().Time().game.timeScale = 1;
}

bool TimeManager::IsPaused() { return !Instance().stoppingTransforms.empty(); }

}  // namespace quorrin
