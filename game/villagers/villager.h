#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/icon_atlas.h"
#include "game/core/assets.h"

namespace engine {
class Animator;
class Object;
class Scene;
}  // namespace engine

namespace quorrin {

// How a villager looks: a small robed figure in the village's warm colours.
struct VillagerLook {
    glm::vec4 skin{0.78f, 0.55f, 0.38f, 1};
    glm::vec4 robe{0.80f, 0.40f, 0.22f, 1};
    glm::vec4 accent{0.20f, 0.62f, 0.62f, 1};
    glm::vec4 hair{0.22f, 0.14f, 0.10f, 1};
    std::string headwear = "none";  // scarf, turban, straw, fez or none
    std::string prop = "none";      // staff, apron, basket, jar or none
    bool beard = false;
    float height = 1;  // of a grown villager
    float width = 1;

    static bool KnownHeadwear(const std::string& kind);
    static bool KnownProp(const std::string& kind);
};

// A villager of the authored village.
class VillagerData : public Asset {
public:
    std::string id;  // its object's name in the world
    std::string villagerName;
    bool instructor = false;  // the mission instructor, keeper of the job board
    glm::vec3 position{0};
    bool preventSpinning = false;
    std::string dialogueId;
    std::string idle = "breathe";  // breathe, nod, sway, knead or hop
    VillagerLook look;

    static bool KnownIdle(const std::string& idle);
    // The name of its picture in the dialogue box.
    std::string PortraitIcon() const { return "portrait_" + id; }
};

// Builds a villager's body out of low-poly shapes. The figure stands on its object's origin
// and looks along the object's forward. Parts the animation moves: "Model" (the whole body),
// "Head", "ArmL" and "ArmR".
class VillagerFigure {
public:
    // Villagers stand a little taller than life beside the houses, like the player does.
    static constexpr float Scale = 1.2f;

    static engine::Object& Build(engine::Scene& scene, engine::Object& parent, const VillagerLook& look);
    // The villager's head and shoulders for the dialogue box.
    static engine::IconAtlas::Painter Portrait(const VillagerLook& look);
};

// A villager's animation: a breathing idle with its own flavour, a wave and a happy spin.
// It only sets the animator's parameters.
class VillagerAnimation : public engine::Component {
public:
    static constexpr const char* Wave = "Wave";
    static constexpr const char* Spin = "Spin";
    static constexpr const char* Idle = "Idle";

    explicit VillagerAnimation(std::string idle) : idle_(std::move(idle)) {}

    // The animator's clips for an idle flavour, on the parts VillagerFigure builds.
    static void AddClips(engine::Animator& animator, const std::string& idle, float phase);

    void Start() override;
    void Update() override;

private:
    std::string idle_;
    float nextIdle_ = 0;
};

}  // namespace quorrin
