#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace quorrin_app {

// The game as the headless automation sees it: one JSON object.
nlohmann::json GameState(engine::Scene& scene);

}  // namespace quorrin_app
