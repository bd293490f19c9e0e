#pragma once
#include <string>

#include "engine/core/data_reader.h"
#include "game/events/event_data.h"

namespace quorrin {

// The lich comes through its dramatic arrival once the player is out in the desert.
class LichEvent : public EventData {
public:
    using EventData::EventData;
    void OnActivated() override;
};

// The cactus boss sprouts a few steps from the player.
class CactusBossEvent : public EventData {
public:
    using EventData::EventData;
    std::string boss = "CactusBoss";
    float spawnDistance = 15;
    void OnActivated() override;
};

// Three smoking nests around the player, which hatch into battle bugs.
class BattleBugEvent : public EventData {
public:
    using EventData::EventData;
    void OnActivated() override;
};

// The boss events of data/bosses.json, in the order the bosses come.
EventList ReadBossEvents(const engine::DataNode& list);

}  // namespace quorrin
