#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace quorrin {

// The desert's haze: it turns to a warning colour when a boss arrives and back to its own when
// any event ends. The scene's fog follows this renderer's "Fog_Color".
class FogManager : public engine::Component {
public:
    static constexpr int Property = engine::Material::FogColorId;

    engine::Handle<engine::MeshRenderer> rend;
    engine::Material* mat = nullptr;
    glm::vec4 defaultColor_{0.f};
    glm::vec4 dangerousColor{0.55f, 0.3f, 0.42f, 1.f};

    static bool Exists();
    // "danger" while the warning colour shows, else "normal".
    static const char* Mood();

    void Awake() override;

private:
    void OnSpawn();
    void OnEnd();
    engine::Connection spawn_, end_;
};

}  // namespace quorrin
