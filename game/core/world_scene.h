#pragma once
#include <memory>

#include "engine/core/scene.h"
#include "game/core/content.h"

namespace quorrin {

// Builds the game's one scene: the engine systems, every service object, the desert and the
// cameras. Reloading the scene clears it and builds it again from the same content.
class WorldScene {
public:
    // The engine systems that outlive reloads: interface (with the game's icons) and sound.
    // Headless runs never open a sound device.
    static void PrepareEngine(engine::Scene& scene, bool headless);
    static void Build(engine::Scene& scene, std::shared_ptr<const Content> content);
    static void Reload(engine::Scene& scene);
    static const Content& CurrentContent();
    static bool HasContent();
};

}  // namespace quorrin
