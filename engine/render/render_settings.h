#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class MeshRenderer;

enum class FogMode { Off, Linear, Exponential };

// The scene's environment: one directional light, ambient light and distance fog.
// Put one on any object; without one the renderer uses these defaults.
class RenderSettings : public Component {
public:
    // Light
    glm::vec3 lightDirection{-0.45f, -0.8f, -0.35f};  // the way the light travels
    glm::vec3 lightColor{1.f, 0.94f, 0.82f};
    float lightIntensity = 0.8f;
    bool shadows = true;
    float shadowStrength = 0.6f;   // 1: shadowed areas get only ambient light
    float shadowDistance = 70.f;   // shadows are drawn within this distance of the camera
    float shadowSoftness = 1.5f;   // filter radius in shadow-map texels

    // Ambient: sky colour from above, ground colour from below.
    glm::vec3 ambientSky{0.5f, 0.5f, 0.58f};
    glm::vec3 ambientGround{0.42f, 0.34f, 0.28f};

    // Fog
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.93f, 0.82f, 0.66f, 1.f};
    float fogStart = 35.f;
    float fogEnd = 140.f;
    float fogDensity = 0.015f;
    // When set, the fog colour follows this renderer's material "Fog_Color" while it has one.
    Handle<MeshRenderer> fogSource;

    glm::vec4 EffectiveFogColor() const;
};

}  // namespace engine
