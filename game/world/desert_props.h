#pragma once
#include "engine/render/mesh.h"

namespace quorrin {

// The low-poly shapes of the desert, built once and shared by every copy.
struct DesertProps {
    static engine::MeshPtr Cactus(float height, int arms);
    static engine::MeshPtr Palm(float height);
    static engine::MeshPtr Rock();
    static engine::MeshPtr House(const glm::vec3& size);
    static engine::MeshPtr Well();
    static engine::MeshPtr Dune();
};

}  // namespace quorrin
