#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The time stop: game time stands still while any caller holds it.
class TimeManager : public SceneSingleton<TimeManager> {
public:
    static void Stop(engine::Object& caller);
    static void Continue(engine::Object& caller);
    static bool IsPaused();
    // A fight runs at the player's chosen fight speed (Accessibility), the rest of play at 1.
    static void SetFighting(bool fighting);
    // Runs time at the pace now due, unless something holds it stopped.
    static void FollowPace();

    std::vector<const engine::Object*> stoppingTransforms;

private:
    static float Pace();
    bool fighting_ = false;
};

}  // namespace quorrin
