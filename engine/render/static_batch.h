#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer;

// Scenery merged for drawing: what static objects' renderers draw with materials that look
// alike, one texture and the same shadow flags, within one cell of the ground, is one mesh in
// world space.
struct StaticBatch {
    MeshPtr mesh;
    MaterialPtr material;        // the first of its renderers' materials, all of which look alike
    const Texture* texture = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;
    glm::vec4 sphere{0.f};       // world centre and radius
    std::size_t renderers = 0;   // how many renderers it holds
};

// Keeps the batches of a scene's static renderers: every enabled, visible MeshRenderer on an
// object marked isStatic that draws its shared material as it is (no override material or
// texture, which hit flashes and face swaps set for a moment). Such objects promise never to
// move, so the batches are rebuilt only when that set of renderers or what they draw changes.
class StaticBatcher {
public:
    static constexpr float kCellSize = 48.f;

    // `renderers` in a stable order (the scene's). True when the batches were rebuilt.
    bool Update(const std::vector<MeshRenderer*>& renderers);
    const std::vector<StaticBatch>& Batches() const { return batches_; }
    // Whether a batch draws this renderer (so it is not drawn on its own).
    bool Batched(const MeshRenderer& renderer) const;
    // Bumped at every rebuild.
    std::uint64_t Version() const { return version_; }

    static bool Batchable(const MeshRenderer& renderer);

private:
    struct Entry {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        std::uint64_t meshVersion;
        const Material* material;
        MaterialLook look;  // an edited material draws differently
        const Texture* texture;
        bool castShadows, receiveShadows;
        bool operator==(const Entry&) const = default;
    };
    void Rebuild(const std::vector<MeshRenderer*>& batchable);

    std::vector<Entry> entries_;  // sorted by renderer, for Batched()
    std::vector<Entry> seen_;     // in scene order, to tell a change
    std::vector<StaticBatch> batches_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
