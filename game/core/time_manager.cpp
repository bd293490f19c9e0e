/*
 * Keeps a list of the objects that hold time still and sets the scene's game time scale from it: 0
 * from the first Stop, the pace from Pace() once the last holder has continued. A change of pace
 * during a stop takes effect at that release.
 */
#include "game/core/time_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "game/core/accessibility.h"

namespace quorrin {

void TimeManager::Stop(engine::Object& caller) {
    auto& holders = Instance().stoppingTransforms;
    // Listed once however often it stops time, so a single Continue releases the caller.
    if (std::find(holders.begin(), holders.end(), &caller) != holders.end()) return;
    holders.push_back(&caller);
    Instance().GetScene().Time().game.timeScale = 0;
}

void TimeManager::Continue(engine::Object& caller) {
    auto& holders = Instance().stoppingTransforms;
    holders.erase(std::remove(holders.begin(), holders.end(), &caller), holders.end());
    if (holders.empty()) Instance().GetScene().Time().game.timeScale = Pace();
}

void TimeManager::SetFighting(bool fighting) {
    if (!Exists() || Instance().fighting_ == fighting) return;
    Instance().fighting_ = fighting;
    FollowPace();
}

void TimeManager::FollowPace() {
    if (Exists() && !IsPaused()) Instance().GetScene().Time().game.timeScale = Pace();
}

// The setting is a percentage: 80 gives a scale of 0.8.
float TimeManager::Pace() { return Instance().fighting_ ? static_cast<float>(Accessibility::FightSpeed()) / 100.f : 1.f; }

bool TimeManager::IsPaused() { return !Instance().stoppingTransforms.empty(); }

}  // namespace quorrin
