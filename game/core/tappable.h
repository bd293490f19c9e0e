#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

// Something in the world that a tap (a click) reaches: the characters, and the boards and
// stones the player clicks. The player's tap handler finds it on the object a tap hits.
class Tappable : public engine::Component {
public:
    virtual void Clicked() = 0;

    // Its class as the game names it ("ScoreBoard"), without the namespace.
    std::string ClassName() const;
    // For automation: the active object named `name`, else the tappable thing of the class
    // `name` nearest to the player (the object named "Player"; the origin without one).
    static engine::Object* FindNamedOrNearest(const engine::Scene& scene, const std::string& name);
};

}  // namespace quorrin
