#pragma once
#include "engine/core/scene.h"

namespace quorrin {

// The scene the game runs in. Services reach it through their static operations.
class GameScene {
public:
    static engine::Scene& Current();
    static bool HasCurrent();
    static void Set(engine::Scene* scene);
};

}  // namespace quorrin
