/*
 * Gives gameplay code fixed event names and one call for each kind of report. The calls have empty
 * bodies and do not touch the instance, so they work without a scene.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/core/scene_singleton.h"

namespace quorrin {

// Declarations are enough because only pointers to these types are passed, which spares this
// header their includes.
class ResourceData;
struct MissionData;

// Gameplay events for an analytics service. None is configured, so a report goes nowhere.
class EventReporter : public SceneSingleton<EventReporter> {
public:
    static constexpr std::string_view MISSION_COMPLETE = "mission_complete";
    static constexpr std::string_view ITEM_FOUND = "item_found";
    static constexpr std::string_view PLAYER_DIED = "player_died";
    static constexpr std::string_view ENEMY_KILLED = "enemy_killed";
    static constexpr std::string_view GOLD_EARNED = "gold_earned";

    // The argument is not read, so null is accepted here.
    static void ReportMissionDelivered(const MissionData* data) {}
    static void ReportItemFound(const ResourceData* data) {}
    static void ReportPlayerDied(glm::vec3 location) {}
    static void ReportEnemyKilled(glm::vec3 location) {}
    static void ReportGoldEarned(std::uint32_t amount) {}
};

}  // namespace quorrin
