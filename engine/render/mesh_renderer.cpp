/*
 * Picks what gets drawn, overrides ahead of the renderer's material, and copies a shared material
 * before handing it out for changes.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!material_) {
        material_ = std::make_shared<Material>();
    } else if (!ownsMaterial_) {
        // SetSharedMaterial clears ownsMaterial_, so the next call copies again.
        material_ = std::make_shared<Material>(*material_);
    }
    ownsMaterial_ = true;
    return *material_;
}

const Material* MeshRenderer::DrawnMaterial() const { return override_ ? override_.get() : material_.get(); }

const Texture* MeshRenderer::DrawnTexture() const {
    if (textureOverride_) return textureOverride_.get();
    const Material* m = DrawnMaterial();
    return m ? m->mainTexture.get() : nullptr;
}

}  // namespace engine
