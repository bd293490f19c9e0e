#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), material_(std::move(material)) {}

    MeshPtr mesh;
    bool visible = true;
    bool castShadows = true;
    bool receiveShadows = true;

    // The material as shared with other renderers.
    const MaterialPtr& SharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material) { material_ = std::move(material); ownsMaterial_ = false; }
    // This renderer's own copy, made on first use, so changes do not reach other renderers.
    Material& GetMaterial();

    // Drawn in place of the material while set (a hit flash); the material itself is kept.
    void SetOverrideMaterial(MaterialPtr material) { override_ = std::move(material); }
    void ClearOverrideMaterial() { override_.reset(); }
    const MaterialPtr& OverrideMaterial() const { return override_; }
    // Replaces the main texture of whatever material is drawn (eye and face swaps).
    void SetTextureOverride(TexturePtr texture) { textureOverride_ = std::move(texture); }
    void ClearTextureOverride() { textureOverride_.reset(); }

    // What the renderer draws this frame.
    const Material* DrawnMaterial() const;
    const Texture* DrawnTexture() const;

private:
    MaterialPtr material_;
    MaterialPtr override_;
    TexturePtr textureOverride_;
    bool ownsMaterial_ = false;
};

// A flat picture in the world: a quad facing the camera (a billboard) or, with faceCamera off,
// facing its object's +z. Frames come from the texture's sprite sheet.
class SpriteRenderer : public Component {
public:
    TexturePtr texture;        // null: a plain coloured quad
    int frame = 0;
    glm::vec4 color{1.f};
    glm::vec2 size{1.f, 1.f};  // world units, multiplied by the object's scale
    glm::vec2 pivot{0.5f, 0.5f};
    bool faceCamera = true;
    bool visible = true;
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace engine
