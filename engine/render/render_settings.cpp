/*
 * Picks the fog colour: the source renderer's drawn material wins while it has one, otherwise the
 * stored fogColor.
 */
#include "engine/render/render_settings.h"

#include "engine/render/mesh_renderer.h"

namespace engine {

glm::vec4 RenderSettings::EffectiveFogColor() const {
    if (MeshRenderer* source = fogSource.Get())
        if (const Material* m = source->DrawnMaterial(); m && m->HasColor(Material::FogColorId))
            return m->GetColor(Material::FogColorId);
    return fogColor;
}

}  // namespace engine
