#pragma once
#include <map>
#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/render/name_hash.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

// What the renderer draws a material with. Materials of equal looks draw alike, so the
// renderer may draw meshes of different materials together.
struct MaterialLook {
    glm::vec4 color{1.f};
    glm::vec4 emission{0.f};
    glm::vec4 fogColor{0.f};  // zero unless the material sets "Fog_Color"
    const Texture* texture = nullptr;
    int flags = 0;            // blend mode, lit, double-sided, own fog colour
    bool operator==(const MaterialLook&) const = default;
    bool operator<(const MaterialLook& other) const;
};

// Surface description: base colour, optional main texture, and named shader properties.
// Two names are the built-in ones: "_Color" is `color` and "_MainTex" is `mainTexture`.
// "Fog_Color", when set, replaces the scene fog colour for whatever this material draws.
class Material {
public:
    static constexpr int ColorId = NameHash("_Color");
    static constexpr int MainTexId = NameHash("_MainTex");
    static constexpr int FogColorId = NameHash("Fog_Color");
    static constexpr int PropertyToId(std::string_view name) { return NameHash(name); }

    Material() = default;
    explicit Material(const glm::vec4& c) : color(c) {}

    glm::vec4 color{1.f};
    TexturePtr mainTexture;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;          // false: colour as is, no light or shadow
    bool doubleSided = false;
    glm::vec4 emission{0.f};  // added after lighting (rgb), for glows and hit flashes

    MaterialLook Look() const;

    bool HasProperty(int id) const;
    void SetFloat(int id, float value) { floats_[id] = value; }
    float GetFloat(int id, float fallback = 0.f) const;
    void SetColor(int id, const glm::vec4& value);
    glm::vec4 GetColor(int id, const glm::vec4& fallback = glm::vec4(0.f)) const;
    bool HasColor(int id) const { return id == ColorId || colors_.count(id) != 0; }
    void SetTexture(int id, TexturePtr texture);
    TexturePtr GetTexture(int id) const;

    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToId(name), v); }
    float GetFloat(std::string_view name, float fallback = 0.f) const { return GetFloat(PropertyToId(name), fallback); }
    void SetColor(std::string_view name, const glm::vec4& v) { SetColor(PropertyToId(name), v); }
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fb = glm::vec4(0.f)) const { return GetColor(PropertyToId(name), fb); }
    void SetTexture(std::string_view name, TexturePtr t) { SetTexture(PropertyToId(name), std::move(t)); }
    TexturePtr GetTexture(std::string_view name) const { return GetTexture(PropertyToId(name)); }

private:
    std::map<int, float> floats_;
    std::map<int, glm::vec4> colors_;
    std::map<int, TexturePtr> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
