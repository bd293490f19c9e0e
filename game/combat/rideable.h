#pragma once
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/combat/game_character.h"

namespace quorrin {

// A character the player can ride (a camel): hidden while ridden, shown again where the
// rider gets off. Under the rider it walks in its own look, at its own size.
class Rideable : public GameCharacter {
public:
    // Where the rider's hips rest, in the figure's own frame (feet at y = 0, facing -z), before
    // the figure's scale: the height of the plain riding camel unless the mount says otherwise.
    static constexpr glm::vec3 kPlainSeat{0.f, 0.95f, 0.f};

    virtual void Hide() { GetObject().SetActive(false); }
    virtual void Show() { GetObject().SetActive(true); }
    virtual glm::vec3 Seat() const { return kPlainSeat; }
    // How far the ridden figure's legs reach out from the seat, before its scale: the rider's
    // body grows to it so the mount's legs keep out of rocks and walls at any heading. Zero
    // keeps the rider's own width.
    virtual float BodyRadius() const { return 0.f; }
    // Builds its own look under `holder` (feet at the holder's origin, facing -z, unscaled) and
    // returns true; a mount without one is drawn as the plain riding camel in its colour.
    virtual bool BuildRiddenFigure(engine::Scene&, engine::Object&) { return false; }
};

}  // namespace quorrin
