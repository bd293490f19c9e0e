/*
 * Keeps material values by integer id, sending the built-in colour and main texture ids to their
 * own members and the rest to maps, and condenses a material into a sortable MaterialLook.
 */
#include "engine/render/material.h"

#include <tuple>

namespace engine {

// The two built-in ids always count as present, even when the main texture is null.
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

// Null means either unset or stored as null.
TexturePtr Material::GetTexture(int id) const {
    if (id == MainTexId) return mainTexture;
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

// Compares field by field, textures by address. A field left out of the key would make differing
// looks compare as equal.
bool MaterialLook::operator<(const MaterialLook& o) const {
    auto key = [](const MaterialLook& l) {
        return std::tie(l.color.x, l.color.y, l.color.z, l.color.w, l.emission.x, l.emission.y, l.emission.z, l.emission.w,
                        l.fogColor.x, l.fogColor.y, l.fogColor.z, l.fogColor.w, l.texture, l.flags);
    };
    return key(*this) < key(o);
}

// Blend takes the low two bits, so blend 1, lit and own fog give 1 + 4 + 16 = 21. The texture
// pointer is not owning.
MaterialLook Material::Look() const {
    MaterialLook look;
    look.color = color;
    look.emission = emission;
    const bool ownFog = HasColor(FogColorId);
    if (ownFog) look.fogColor = GetColor(FogColorId);
    look.texture = mainTexture.get();
    look.flags = static_cast<int>(blend) | (lit ? 4 : 0) | (doubleSided ? 8 : 0) | (ownFog ? 16 : 0);
    return look;
}

}  // namespace engine
