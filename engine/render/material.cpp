#include "engine/render/material.h"

namespace engine {

bool Material::HasProperty(int id) const {
    return id == ColorId || id == MainTexId || floats_.count(id) || colors_.count(id) || textures_.count(id);
}

float Material::GetFloat(int id, float fallback) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(int id, const glm::vec4& value) {
    if (id == ColorId)
        color = value;
    else
        colors_[id] = value;
}

glm::vec4 Material::GetColor(int id, const glm::vec4& fallback) const {
    if (id == ColorId) return color;
    auto it = colors_.find(id);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetTexture(int id, TexturePtr texture) {
    if (id == MainTexId)
        mainTexture = std::move(texture);
    else
        textures_[id] = std::move(texture);
}

TexturePtr Material::GetTexture(int id) const {
    if (id == MainTexId) return mainTexture;
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
