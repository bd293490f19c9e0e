#pragma once
#include "engine/render/mesh.h"

namespace quorrin {

// The trade's props, built out of low-poly shapes in the village's warm colours. Each stands on
// its origin and shows its front along +z.
class TradeLooks {
public:
    // The merchant's market stall: a striped awning over a counter of jars, rolls and crates.
    static engine::MeshPtr Stall();
    // The time shrine: a stepped plinth, two pillars under a lintel, and a great hourglass.
    static engine::MeshPtr Shrine();
    // The gift marker that floats over the shrine when the gift is ready.
    static engine::MeshPtr GiftMarker();
    static constexpr float ShrineHeight = 3.4f;
};

}  // namespace quorrin
