#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

// Puts the game's interface into a scene: the interface templates, the open-menu registry,
// the bottom menu, the world-label root, the pickup stack and the factory (which raises the
// title screen when it starts). Call it once while building the scene.
class GameInterface {
public:
    static constexpr const char* kScreensCanvas = "Screens";
    // The game's home page, for interfaces built without authored data.
    static constexpr const char* kDefaultWebsite = "https://quorrin.games/";

    // `website` is the address the settings menu opens.
    static void RegisterTemplates(engine::Scene& scene, const std::string& website = kDefaultWebsite);
    // Returns the factory's object.
    static engine::Object& Build(engine::Scene& scene, const std::string& website = kDefaultWebsite);
};

}  // namespace quorrin
