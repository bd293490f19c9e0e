#pragma once
#include <glm/vec4.hpp>

#include "engine/ui/icon_atlas.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace quorrin {

// The upgrade wizard's colours: a starry robe, a tall pointed hat, a long beard and a staff
// topped with a glowing orb.
struct WizardLook {
    glm::vec4 skin{0.85f, 0.63f, 0.40f, 1};
    glm::vec4 robe{0.36f, 0.23f, 0.55f, 1};
    glm::vec4 trim{0.95f, 0.71f, 0.24f, 1};
    glm::vec4 hat{0.29f, 0.18f, 0.47f, 1};
    glm::vec4 beard{0.96f, 0.94f, 0.90f, 1};
    glm::vec4 staff{0.54f, 0.35f, 0.20f, 1};
    glm::vec4 orb{0.31f, 0.82f, 0.77f, 1};
};

// Builds the wizard out of low-poly shapes, standing on its object's origin and looking along
// the object's forward. The parts the villagers' animation moves are named as theirs are:
// "Model" (the whole body), "Head", "ArmL" (holding the staff) and "ArmR" (the waving hand).
class WizardFigure {
public:
    static constexpr float Scale = 1.2f;
    // Up to the tip of the hat, before Scale.
    static constexpr float Height = 2.55f;

    static engine::Object& Build(engine::Scene& scene, engine::Object& parent, const WizardLook& look);
    // Head, hat and beard for the shop window; `happy` closes the eyes in a wide smile.
    static engine::IconAtlas::Painter Portrait(const WizardLook& look, bool happy);
};

}  // namespace quorrin
