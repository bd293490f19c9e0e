#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class MeshRenderer;
class Material;
}  // namespace engine

namespace quorrin {

// Marks scenery tall enough to hide the player (a palm, a house with its roof, the well): while
// it stands between the camera and the player or the fight's target, the camera's
// SeeThroughFader draws it see-through.
class SeeThrough : public engine::Component {
public:
    float alpha = 1.f;  // how solid it is drawn now, faded by the camera

    struct Faded {
        engine::Handle<engine::MeshRenderer> renderer;
        std::shared_ptr<engine::Material> material;  // the renderer's look, blended at `alpha`
    };
    std::vector<Faded> faded;  // filled the first time it fades
};

}  // namespace quorrin
