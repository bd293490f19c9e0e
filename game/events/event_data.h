#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_reader.h"

namespace quorrin {

// Timing of the random events (authored in data/events.json).
struct EventSpawnSettings {
    float minDelayBetweenSpawns = 1200;  // before the first draw, and the shortest wait after one
    float maxDelayBetweenSpawns = 1300;  // the longest wait after a draw
    float checkFrequency = 5;            // seconds between tests of whether an event may start
    float minPlayerDistance = 22;        // the player must be farther than this from the origin

    static EventSpawnSettings Read(const engine::DataNode& node);
};

// One kind of world event. Activating it starts its content; the creature or phenomenon it
// made concludes it through the director.
class EventData {
public:
    explicit EventData(std::string name) : eventName(std::move(name)) {}
    virtual ~EventData() = default;

    std::string eventName;

    virtual void OnActivated() = 0;
};

using EventList = std::vector<std::shared_ptr<EventData>>;

// The moon owl: its spawner waits for the player to be out in the desert, then perches the owl.
class MoonOwlEvent : public EventData {
public:
    using EventData::EventData;
    void OnActivated() override;
};

// Tornadoes a few units from the player; the first is the strong kind.
class TornadoEvent : public EventData {
public:
    using EventData::EventData;
    static constexpr float WarningSeconds = 4;
    std::string tornado = "Tornado";
    std::string strongTornado = "StrongTornado";
    std::uint32_t spawnCount = 0;
    float spawnDistance = 5;
    // Shown as the tornadoes rise, so that a player who fights standing still knows to walk.
    std::string warning;

    void OnActivated() override;
};

// A band of goblins springing up round the player; about one in five is the strong kind.
class GoblinsEvent : public EventData {
public:
    using EventData::EventData;
    static constexpr float SpawnDistance = 15;
    static constexpr float StrongChance = 0.2f;
    std::string strongGoblin = "StrongGoblin";
    std::string weakGoblin = "Goblin";
    std::uint32_t spawnCount = 8;

    void OnActivated() override;
};

// A ghost beside the tombstone, announced with a popup.
class GhostEvent : public EventData {
public:
    using EventData::EventData;
    std::string ghost = "Ghost";
    std::string eventIcon = "portrait_Ghost";

    void OnActivated() override;
};

// The random events of data/events.json, in the file's order. An unknown kind is a fault of the
// file; templates are checked by the installer once they are registered.
EventList ReadRandomEvents(const engine::DataNode& list);

}  // namespace quorrin
