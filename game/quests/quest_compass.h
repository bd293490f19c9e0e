#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace engine {
class StateValue;
}

namespace quorrin {

class QuestData;

// Points the way to what the active quests ask for. Over the nearest target of each active quest
// (QuestWaypoints) floats a bobbing marker with the quest's picture; while the target is off the
// screen an arrow at the screen's edge points toward it, with how far it is. A fulfilled quest
// shows nothing: the Quests button already says it can be collected.
class QuestCompass : public SceneSingleton<QuestCompass> {
public:
    static constexpr std::size_t Slots = 3;
    // Canvas units between an arrow and the screen's edges, clear of the interface along them
    // (the gold at the top, the bottom menu, the Pieces and Quests buttons at the sides).
    static constexpr float SideInset = 190, TopInset = 130, BottomInset = 205;

    struct Pointer {
        engine::Handle<engine::Widget> marker, arrow, tip;
        engine::Handle<engine::Image> markerIcon, arrowIcon;
        engine::Handle<engine::Label> distance;
    };
    // What one quest's pointer shows, for the screen and for scripts.
    struct Reading {
        const QuestData* quest = nullptr;
        glm::vec3 target{0};
        bool onScreen = false;
        glm::vec2 direction{0};  // on the screen, from the player toward the target (y up)
        float distance = 0;
        glm::vec2 arrowAt{0};  // where its arrow stands on the canvas, while it shows one
    };

    void LateUpdate() override;
    const std::vector<Reading>& Readings() const { return readings_; }

    // {quest, pointer ("marker" or "arrow"), x, z, dx, dy, distance} per quest that shows one.
    static engine::StateValue State();
    // Walks by the stick the way the first pointer shows, as a player following it would,
    // until its target is within reach, a fight begins or `seconds` of game time pass.
    static void Follow(engine::Scene& scene, const std::string& arguments);

private:
    void Build();
    void Show(Pointer& pointer, Reading& reading, double time, std::vector<glm::vec2>& arrowsPlaced);
    std::optional<Reading> Read(const QuestData& quest) const;
    std::vector<Pointer> pointers_;
    std::vector<Reading> readings_;
};

}  // namespace quorrin
