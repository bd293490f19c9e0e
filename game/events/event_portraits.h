#pragma once
#include "engine/core/scene.h"

namespace quorrin {

// The pictures of the owl and the ghost: their dialogue portraits and event popups
// ("portrait_MoonOwl", "portrait_Ghost").
struct EventPortraits {
    static void Register(engine::Scene& scene);
};

}  // namespace quorrin
