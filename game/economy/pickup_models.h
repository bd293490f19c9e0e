#pragma once
#include <string>

#include "engine/render/mesh.h"

namespace quorrin {

// The low-poly looks of the things that lie about in the desert, built once and shared. Each
// stands on its origin and is about knee high, so it reads from the game camera.
struct PickupModels {
    // The look of a resource pickup, chosen by the resource's icon ("flower", "stone", "ore" ...);
    // an icon without a model of its own gets a tied-up bundle.
    static engine::MeshPtr ForIcon(const std::string& icon);
    // A young barrel cactus with a bloom on top: what grows on the cactus farm.
    static engine::MeshPtr Cactus();
    // A scatter of coins: `coins` of them, heaped.
    static engine::MeshPtr Coins(int coins);
    // A little chest with its lid thrown open on a heap of coins.
    static engine::MeshPtr Treasure();
    static engine::MeshPtr Potion();
};

}  // namespace quorrin
