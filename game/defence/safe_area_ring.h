#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"

namespace quorrin {

// The safe area's edge painted on the sand: a soft turquoise line with small lantern stones
// along it, redrawn at each new radius (so the line keeps its width), and glowing up when the
// player crosses it.
class SafeAreaRing : public engine::Component {
public:
    static constexpr float kMarkerSpacing = 4.5f;
    engine::Handle<engine::MeshRenderer> line;

    void SetRadius(float radius);
    float Radius() const { return radius_; }
    void Play();
    // How many lantern stones stand along the edge at `radius`.
    static int MarkerCount(float radius);

private:
    float radius_ = 0;
};

}  // namespace quorrin
