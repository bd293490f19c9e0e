/*
 * Merges the meshes of static renderers into world-space batches. Update filters the renderers,
 * compares a snapshot of them with the previous one and, only on a difference, sorts a copy for
 * lookup and rebuilds all batches. Batched then searches that sorted copy, so its answers and
 * Batches() both describe the last Update that returned true.
 */
#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

bool StaticBatcher::Batchable(const MeshRenderer& r) {
    return r.GetObject().isStatic && r.Enabled() && r.visible && r.mesh && !r.mesh->vertices.empty() &&
           r.SharedMaterial() && !r.OverrideMaterial() && r.DrawnTexture() == r.SharedMaterial()->mainTexture.get();
}

bool StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers) {
    std::vector<MeshRenderer*> batchable;
    std::vector<Entry> seen;
    for (MeshRenderer* r : renderers) {
        if (!Batchable(*r)) continue;
        batchable.push_back(r);
        seen.push_back({r, r->mesh.get(), r->mesh->Version(), r->SharedMaterial().get(), r->SharedMaterial()->Look(),
                        r->DrawnTexture(), r->castShadows, r->receiveShadows});
    }
    // Order counts here: the same renderers in another order cause a rebuild. Transforms are not
    // part of an Entry, so movement alone does not.
    if (seen == seen_) return false;
    seen_ = std::move(seen);
    entries_ = seen_;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.renderer < b.renderer; });
    Rebuild(batchable);
    return true;
}

bool StaticBatcher::Batched(const MeshRenderer& renderer) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), &renderer,
                               [](const Entry& e, const MeshRenderer* r) { return e.renderer < r; });
    return it != entries_.end() && it->renderer == &renderer;
}

void StaticBatcher::Rebuild(const std::vector<MeshRenderer*>& batchable) {
    using Key = std::tuple<MaterialLook, const Texture*, bool, bool, int, int>;
    std::map<Key, std::size_t> index;
    batches_.clear();
    for (MeshRenderer* r : batchable) {
        const glm::mat4 model = r->GetTransform().WorldMatrix();
        const glm::vec3 at(model[3]);
        // floor keeps cells equally wide across zero: x = -10 falls in cell -1 and x = 10 in cell
        // 0, where a plain cast would put both in 0.
        const Key key{r->SharedMaterial()->Look(), r->DrawnTexture(), r->castShadows, r->receiveShadows,
                      static_cast<int>(std::floor(at.x / kCellSize)), static_cast<int>(std::floor(at.z / kCellSize))};
        // A new key maps to the index its batch is about to get; a known key keeps its slot.
        auto [slot, added] = index.emplace(key, batches_.size());
        if (added) {
            StaticBatch batch;
            batch.mesh = std::make_shared<Mesh>();
            batch.material = r->SharedMaterial();
            batch.texture = r->DrawnTexture();
            batch.castShadows = r->castShadows;
            batch.receiveShadows = r->receiveShadows;
            batches_.push_back(std::move(batch));
        }
        StaticBatch& batch = batches_[slot->second];
        batch.mesh->Merge(*r->mesh, model);
        ++batch.renderers;
    }
    for (auto& batch : batches_) batch.sphere = batch.mesh->BoundingSphere();
    ++version_;
}

}  // namespace engine
