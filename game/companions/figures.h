#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/icon_atlas.h"

namespace engine {
class Animator;
class Object;
class Scene;
}  // namespace engine

namespace quorrin {

// How a Tobbin looks: a round little body in its own colour, a paler belly and a bright scarf.
struct TobbinLook {
    glm::vec4 body{0.93f, 0.62f, 0.36f, 1};
    glm::vec4 belly{1.f, 0.88f, 0.70f, 1};
    glm::vec4 scarf{0.20f, 0.62f, 0.62f, 1};
};

// A Tobbin's body out of low-poly shapes, looking along the object's forward (-z). Parts the
// animation moves: "Model", "Body", "Head", "EarL", "EarR", "PawL", "PawR", "FootL", "FootR".
class TobbinFigure {
public:
    static engine::Object& Build(engine::Scene& scene, engine::Object& parent, const TobbinLook& look);
    // Its clips, keyed on the companion's animation parameters: "Run" (a bouncy trot),
    // "MeleeAttack" (a lunging swipe), "Wave" and "CastSpell" (a happy hop and twirl).
    static void AddClips(engine::Animator& animator, float phase);
    // Its face for the dialogue box.
    static engine::IconAtlas::Painter Portrait(const TobbinLook& look);
};

// How a camel looks: its coat, the darker shade of its knees and muzzle, and a woven blanket.
struct CamelLook {
    glm::vec4 coat{0.85f, 0.63f, 0.38f, 1};
    glm::vec4 dark{0.66f, 0.46f, 0.27f, 1};
    glm::vec4 blanket{0.80f, 0.40f, 0.22f, 1};
    glm::vec4 tassel{0.98f, 0.66f, 0.22f, 1};
    glm::vec4 tint{1, 1, 1, 1};
};

// A standing camel, looking along -z. Parts: "Model", "Body", "Neck", "Head", "Tail", four legs.
class CamelFigure {
public:
    // The top of the blanket in front of the hump, where a rider sits.
    static constexpr glm::vec3 Saddle{0.f, 1.66f, -0.35f};
    // From the saddle (where the rider's body stands) to the outer edge of the farthest leg
    // standing: legs at (±0.25, ±0.5) around the middle, 0.12 thick, the saddle 0.35 ahead.
    static constexpr float LegReach = 1.0f;
    // Its `tint` colours the material, so the camel under a rider takes the same coat.
    static engine::Object& Build(engine::Scene& scene, engine::Object& parent, const CamelLook& look);
    // "Moving" walks it; "Idle0" to "Idle3" are its four idles: a slow breath, a graze with the
    // head down, chewing with a swishing tail, and a look around.
    static void AddClips(engine::Animator& animator, float phase);
};

}  // namespace quorrin
