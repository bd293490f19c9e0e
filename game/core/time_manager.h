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

    std::vector<const engine::Object*> stoppingTransforms;
};

}  // namespace quorrin
