#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

// Puts the game's interface into a scene: the interface templates, the open-menu registry,
// the bottom menu, the world-label root, the pickup stack and the factory (which raises the
// title screen when it starts). Call it once while building the scene.
class GameInterface {
public:
    static constexpr const char* kScreensCanvas = "Screens";
    static void RegisterTemplates(engine::Scene& scene);
    // Returns the factory's object.
    static engine::Object& Build(engine::Scene& scene);
};

}  // namespace quorrin
