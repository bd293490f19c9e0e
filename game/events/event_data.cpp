/*
 * Turns the authored list of random events into objects and holds what each does when it is
 * activated. ReadRandomEvents checks the data up front, so OnActivated can use the counts and
 * template names as they are. Tornadoes and goblins are scattered round the player's position at
 * that moment, the ghost is tied to the tombstone, and the owl is left to its own spawner.
 */
#include "game/events/event_data.h"

#include "engine/core/scene.h"
#include "game/combat/game_character.h"
#include "game/combat/player_controller.h"
#include "game/core/game_scene.h"
#include "game/events/events.h"
#include "game/events/moon_owl.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

EventSpawnSettings EventSpawnSettings::Read(const engine::DataNode& node) {
    EventSpawnSettings s;
    s.minDelayBetweenSpawns = node["minDelayBetweenSpawns"].FloatAtLeast(0);
    // The shortest delay just read is the lower bound here, so it has to be read first. With a
    // minimum of 1200, a maximum of 1100 is out of range.
    s.maxDelayBetweenSpawns = node["maxDelayBetweenSpawns"].FloatAtLeast(s.minDelayBetweenSpawns);
    s.checkFrequency = node["checkFrequency"].FloatAtLeast(0.1f);
    s.minPlayerDistance = node["minPlayerDistance"].FloatAtLeast(0);
    return s;
}

void MoonOwlEvent::OnActivated() {
    // No owl is made here; this only sets the spawner's loop going.
    MoonOwlSpawner::Instance().StartSpawnLoop();
}

void TornadoEvent::OnActivated() {
    engine::Scene& scene = GameScene::Current();
    // Read once, so the whole group is scattered round one centre.
    const glm::vec3 around = PlayerController::Position();
    for (std::uint32_t i = 0; i < spawnCount; ++i) {
        const glm::vec3 at = GameCharacter::RandomNavSphere(around, spawnDistance, -1);
        // Index 0 takes the strong template, so a count of 3 gives one strong tornado and two
        // plain ones, and a count of 1 gives the strong one alone.
        engine::Object& made = scene.Templates().Get(i == 0 ? strongTornado : tornado)(scene, nullptr);
        // Templates are built without a parent, so the local position set afterwards is the
        // position in the world.
        made.GetTransform().localPosition = at;
    }
    if (!warning.empty()) UiFactory::CreateTemporaryText(warning, WarningSeconds);
}

void GoblinsEvent::OnActivated() {
    engine::Scene& scene = GameScene::Current();
    const glm::vec3 around = PlayerController::Position();
    for (std::uint32_t i = 0; i < spawnCount; ++i) {
        const glm::vec3 at = GameCharacter::RandomNavSphere(around, SpawnDistance, -1);
        // Each goblin is drawn on its own, so the share is an average and not a quota: a band of 8
        // has 1.6 strong ones on average, and may have none.
        const bool strong = scene.GetRandom().Value() < StrongChance;
        engine::Object& made = scene.Templates().Get(strong ? strongGoblin : weakGoblin)(scene, nullptr);
        made.GetTransform().localPosition = at;
    }
}

void GhostEvent::OnActivated() {
    engine::Scene& scene = GameScene::Current();
    // Found by name, which must match the one given in EventLooks::Tombstone.
    engine::Object* tombstone = scene.FindObject("Tombstone");
    // Without its stone the ghost has nowhere to appear: the event is over before it began.
    if (!tombstone) return Events::EndCurrent();
    engine::Object& made = scene.Templates().Get(ghost)(scene, nullptr);
    // One unit along +x, the side the stone's carved face looks to.
    made.GetTransform().localPosition = tombstone->GetTransform().Position() + glm::vec3(1, 0, 0);
    PopupInfoUi::ShowIfAvailable(
        PopupData("Special Event", "A mysterious ghost has appeared, go find it!", "Go!", eventIcon, true, true, true));
}

EventList ReadRandomEvents(const engine::DataNode& list) {
    EventList events;
    for (const engine::DataNode& entry : list.Items()) {
        const std::string kind = entry["kind"].NonEmptyString();
        // Names must be unique across the whole list, whatever the kinds. Each new name is
        // compared with the events already read, so it is the later entry that gets the blame.
        const std::string name = entry["eventName"].NonEmptyString();
        for (const auto& known : events)
            if (known->eventName == name) entry["eventName"].Fail("names a second event \"" + name + "\"");
        if (kind == "MoonOwlEvent") {
            events.push_back(std::make_shared<MoonOwlEvent>(name));
        } else if (kind == "TornadoEvent") {
            auto tornadoes = std::make_shared<TornadoEvent>(name);
            tornadoes->tornado = entry["tornado"].NonEmptyString();
            tornadoes->strongTornado = entry["strongTornado"].NonEmptyString();
            tornadoes->spawnCount = entry["spawnCount"].Unsigned();
            // Zero is refused because such an event would start with no tornado in it to bring it
            // to an end.
            if (tornadoes->spawnCount == 0 || tornadoes->spawnCount > 12) entry["spawnCount"].Fail("must be 1 to 12");
            tornadoes->spawnDistance = entry["spawnDistance"].FloatAtLeast(1);
            tornadoes->warning = entry["warning"].NonEmptyString();
            events.push_back(std::move(tornadoes));
        } else if (kind == "GoblinsEvent") {
            auto goblins = std::make_shared<GoblinsEvent>(name);
            goblins->weakGoblin = entry["weakGoblin"].NonEmptyString();
            goblins->strongGoblin = entry["strongGoblin"].NonEmptyString();
            // Only the count and the two templates come from the data; the goblins' distance and
            // the chance of a strong one are constants of the class.
            goblins->spawnCount = entry["spawnCount"].Unsigned();
            if (goblins->spawnCount == 0 || goblins->spawnCount > 20) entry["spawnCount"].Fail("must be 1 to 20");
            events.push_back(std::move(goblins));
        } else if (kind == "GhostEvent") {
            auto ghost = std::make_shared<GhostEvent>(name);
            // The template name is only checked for being non-empty here, as the templates may not
            // be registered yet.
            ghost->ghost = entry["ghost"].NonEmptyString();
            ghost->eventIcon = entry["eventIcon"].NonEmptyString();
            events.push_back(std::move(ghost));
        } else {
            entry["kind"].Fail("is not an event kind (MoonOwlEvent, TornadoEvent, GoblinsEvent, GhostEvent)");
        }
    }
    return events;
}

}  // namespace quorrin
