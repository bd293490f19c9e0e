#pragma once
#include <array>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/data_reader.h"

namespace quorrin {

// The player's tuning, authored in data/player.json.
struct PlayerTuning {
    float moveSpeed = 5.4f;
    float mountSpeed = 8.f;
    float turnSpeed = 12.f;
    float capsuleRadius = 0.45f;
    float capsuleHeight = 2.f;
    // The gameplay camera follows the player from this offset (world axes).
    glm::vec3 cameraOffset{0.f, 12.f, 12.f};
    float cameraFieldOfView = 45.f;
    // The fight camera frames the player and the target, backing off along this offset.
    glm::vec3 combatCameraOffset{0.f, 13.f, 10.f};
    float combatCameraFieldOfView = 48.f;
    // How much of the screen's height the bottom menu may cover at its largest: both cameras
    // frame the player (and the fight) in the part above it.
    float cameraCoveredBottom = 0.f;

    static PlayerTuning Read(const engine::DataNode& node);
};

// How one spell looks and flies, authored in data/spells.json.
struct SpellTemplate {
    enum class Look { Fireball, Bone, Meteor, Star, Thorn };
    std::string name;       // the key in the file: fire, bone, meteor, super, thorn
    std::string templateName;
    Look look = Look::Fireball;
    float speed = 10.f;
    float radius = 0.4f;    // the trigger sphere that hits
    float size = 0.5f;      // the look's size
    glm::vec4 colour{1.f};
    glm::vec4 trail{1.f};
    float attackPower = 0;  // enemy spells only; the player's come from its damage level
    bool enemySpell = false;
};

// The five spell templates, in the order fire, bone, meteor, super, thorn.
struct SpellBook {
    std::array<SpellTemplate, 5> spells;
    const SpellTemplate& Get(const std::string& name) const;
    static SpellBook Read(const engine::DataNode& node);
};

}  // namespace quorrin
