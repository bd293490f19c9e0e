/*
 * Plain data describing the ground, the village and the scattered scenery. Read starts from the
 * defaults below, replaces each single value and appends to the lists, which begin empty.
 */
#pragma once
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/data_reader.h"

namespace quorrin {

// Where things stand in the desert (authored in data/world.json).
struct WorldLayout {
    struct Dune {
        glm::vec3 position;
        float radius, height, turn;
    };
    struct Rock {
        glm::vec3 position, size;
        float turn;
    };
    struct Cactus {
        glm::vec3 position;
        float height;
        // Read accepts 0 to 4.
        int arms;
        float turn;
    };
    struct Palm {
        glm::vec3 position;
        float height;
    };
    struct House {
        // Read refuses a size that is zero or negative on any axis, as it does for rocks.
        glm::vec3 position, size;
        float turn;
    };

    // The defaults keep the rule Read enforces, bounds no more than half the ground size: 150 for
    // 300.
    float groundSize = 300;
    glm::vec4 groundColour{0.9f, 0.77f, 0.55f, 1};
    float bounds = 150;  // how far from the origin the world reaches
    glm::vec3 playerStart{0, 0, 5};
    glm::vec3 villageCenter{0};
    float villageRadius = 18;
    glm::vec3 well{0};
    std::vector<House> houses;
    std::vector<Palm> palms;
    std::vector<Dune> dunes;
    std::vector<Rock> rocks;
    std::vector<Cactus> cacti;

    static WorldLayout Read(const engine::DataNode& node);
};

}  // namespace quorrin
