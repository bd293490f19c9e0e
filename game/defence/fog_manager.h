#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace quorrin {

// How the world looks under the haze: its colour, how near it closes in, the sun, the ambient
// light and the sky.
struct WorldMood {
    glm::vec4 fogColor{0.95f, 0.84f, 0.68f, 1.f};
    float fogStart = 45, fogEnd = 170;
    glm::vec3 lightColor{1.f, 0.94f, 0.82f};
    float lightIntensity = 0.8f;
    glm::vec3 ambientSky{0.5f, 0.5f, 0.58f};
    glm::vec3 ambientGround{0.42f, 0.34f, 0.28f};
    glm::vec4 skyColor{0.62f, 0.8f, 0.93f, 1.f};
};

// The desert's haze: when a boss arrives it closes in, darkens and takes a warning colour, the
// sun dims and the sky turns; when any event ends the world's own look comes back. The scene's
// fog follows this renderer's "Fog_Color".
class FogManager : public engine::Component {
public:
    static constexpr int Property = engine::Material::FogColorId;

    engine::Handle<engine::MeshRenderer> rend;
    engine::Handle<engine::RenderSettings> world;
    engine::Handle<engine::Camera> sky;
    engine::Material* mat = nullptr;
    glm::vec4 defaultColor_{0.f};
    glm::vec4 dangerousColor{0.55f, 0.3f, 0.42f, 1.f};
    // The look under a boss (authored in data/defence.json); its fog colour is `dangerousColor`.
    WorldMood danger;

    static bool Exists();
    // "danger" while the warning colour shows, else "normal".
    static const char* Mood();

    void Awake() override;
    void Update() override;

private:
    void OnSpawn();
    void OnEnd();
    // At once, or blended over a few seconds for a player who turned screen flashes down.
    void ChangeTo(const WorldMood& mood);
    WorldMood Current() const;
    void Apply(const WorldMood& mood);
    WorldMood from_, to_;
    float blended_ = 0, blendSeconds_ = 0;
    bool blending_ = false;
    WorldMood normal_;
    bool remembered_ = false;
    engine::Connection spawn_, end_;
};

}  // namespace quorrin
