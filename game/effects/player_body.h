#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

// How presentation finds the player without knowing the player's classes: the player's body is
// the object named "Player"; a collider on one of its parts counts as the body too.
struct PlayerBody {
    static constexpr const char* Name = "Player";
    static bool Is(const engine::Object& object) {
        for (const engine::Object* o = &object; o; o = o->Parent())
            if (o->Name() == Name) return true;
        return false;
    }
    static engine::Object* Find(const engine::Scene& scene) { return scene.FindObject(Name); }
};

}  // namespace quorrin
