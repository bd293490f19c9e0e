/*
 * Turns events.json into the templates, objects and script hooks of the random events. The small
 * readers check the data nodes and return plain values, the template lambdas keep copies of those
 * values, and objects are made from the templates by name while the game runs. Templates are
 * registered before the event list is checked, because that check looks their names up. Bad data
 * is reported through Fail on the node that holds it, and the code after such a call counts on
 * Fail not returning.
 */
#include "game/events/install.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/combat_automation.h"
#include "game/economy/resource_lookup.h"
#include "game/events/event_looks.h"
#include "game/events/events.h"
#include "game/events/lunar_calendar.h"
#include "game/core/assets.h"
#include "game/enemies/goblin.h"
#include "game/events/event_portraits.h"
#include "game/events/ghost.h"
#include "game/events/moon_owl.h"
#include "game/villagers/dialogue.h"

namespace quorrin::events {

namespace {

// Each number is read with its own bounds. Gathering is held to ten seconds at most, half of
// Tornado::LifeTime, so a tornado still has at least ten seconds in which to move and hurt.
TornadoTuning ReadTornado(const engine::DataNode& n, const std::string& name) {
    TornadoTuning t;
    t.name = name;
    t.damagePower = n["damagePower"].FloatAtLeast(0);
    t.moveSpeed = n["moveSpeed"].FloatAtLeast(0);
    t.targetOffset = n["targetOffset"].FloatAtLeast(0);
    t.radius = n["radius"].FloatAtLeast(0.3f);
    t.height = n["height"].FloatAtLeast(1);
    t.gatherTime = n["gatherTime"].FloatBetween(0, 10);
    return t;
}

// A howl of wind: noise through a slowly wandering low-pass filter, swelling and easing.
std::vector<float> TornadoWind() {
    const int rate = engine::AudioClip::kSampleRate;
    std::vector<float> out(static_cast<std::size_t>(rate) * 4);
    // The fixed seed gives the same noise, and so the same clip, each time it is generated.
    std::minstd_rand noise(7);
    std::uniform_real_distribution<float> white(-1.f, 1.f);
    float low = 0, lower = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Whole cycles over the four seconds, so the loop joins without a seam.
        const float swell = 0.6f + 0.4f * std::sin(6.2832f * t / 2.f);
        // The filter's share per sample swings between 0.01 and 0.07, three times in the four
        // seconds, while the loudness swells twice between 0.2 and 1.
        const float cut = 0.04f + 0.03f * std::sin(6.2832f * t / 4.f * 3.f);
        // Two low-pass filters in a row: `low` moves a small share of the way to the noise, and
        // `lower` follows it at half that rate, which takes off more of the hiss. What is left is
        // much quieter than the noise, hence the factor of 2.6.
        low += cut * (white(noise) - low);
        lower += 0.5f * cut * (low - lower);
        out[i] = 2.6f * swell * lower;
    }
    return out;
}

// Names are looked up while loading, so the resources must be known before this runs. Duplicates
// are kept: a resource listed twice fills two places in the draw made by EventGift::Give.
std::vector<std::string> Gifts(const engine::DataNode& list) {
    std::vector<std::string> gifts;
    for (const engine::DataNode& gift : list.Items()) {
        const std::string name = gift.NonEmptyString();
        if (!ResourceLookup::GetResourceData(name)) gift.Fail("is not a resource of resources.json");
        gifts.push_back(name);
    }
    if (gifts.empty()) list.Fail("must name at least one resource");
    return gifts;
}

// The owl's and the ghost's talks, kept for as long as the game runs like every authored asset.
struct EventTalks {
    // Plain pointers: the scenes belong to Assets, so they stay valid when this struct goes out of
    // scope.
    std::vector<DialogueScene*> scenes;

    static EventTalks Read(const engine::DataNode& node) {
        EventTalks talks;
        // Speakers are read first, since each line of a dialogue is matched to one of them by id.
        std::vector<DialogueSpeaker*> speakers;
        for (const engine::DataNode& entry : node["speakers"].Items()) {
            auto speaker = std::make_shared<DialogueSpeaker>();
            speaker->id = entry["id"].NonEmptyString();
            speaker->speakerName = entry["speakerName"].NonEmptyString();
            speaker->speakerSprite = entry["speakerSprite"].NonEmptyString();
            // The plain pointer is taken before the move, which leaves `speaker` empty.
            speakers.push_back(speaker.get());
            Assets::Add(std::move(speaker));
        }
        for (const engine::DataNode& entry : node["dialogues"].Items()) {
            auto talk = std::make_shared<DialogueScene>();
            talk->dialogueId = entry["dialogueId"].NonEmptyString();
            for (const engine::DataNode& line : entry["segments"].Items()) {
                DialogueSegment segment;
                const std::string who = line["speaker"].NonEmptyString();
                // The search runs through the whole list, so of two speakers with the same id the
                // later one is used.
                for (DialogueSpeaker* speaker : speakers)
                    if (speaker->id == who) segment.dialogueSpeaker = speaker;
                if (!segment.dialogueSpeaker) line["speaker"].Fail("no speaker is named \"" + who + "\"");
                segment.dialogueString = line["text"].NonEmptyString();
                talk->dialogueSegments.push_back(std::move(segment));
            }
            if (talk->dialogueSegments.empty()) entry["segments"].Fail("must hold at least one line");
            talks.scenes.push_back(talk.get());
            Assets::Add(std::move(talk));
        }
        return talks;
    }

    // Returns the first scene with the wanted id. It takes the node and not a string, so that a
    // wrong id is reported at its place in the data.
    const DialogueScene* Find(const engine::DataNode& id) const {
        const std::string wanted = id.NonEmptyString();
        for (const DialogueScene* talk : scenes)
            if (talk->dialogueId == wanted) return talk;
        id.Fail("names no dialogue of this file: \"" + wanted + "\"");
    }
};

// The lambdas run long after this function has returned, so they capture tunings, gift lists and
// scene pointers by value. Each object made from a template gets its own copy of the gifts.
void RegisterTemplates(engine::Scene& scene, const engine::DataNode& data) {
    const EventTalks talks = EventTalks::Read(data["talks"]);
    for (const char* name : {"Tornado", "StrongTornado"}) {
        const TornadoTuning tuning = ReadTornado(data["tornadoes"][name], name);
        scene.Templates().Register(
            name, [tuning](engine::Scene& s, engine::Object* parent) -> engine::Object& {
                return EventLooks::Tornado(s, parent, tuning);
            });
    }
    const engine::DataNode owl = data["moonOwl"];
    const std::vector<std::string> gifts = Gifts(owl["gifts"]);
    const DialogueScene* giveGift = talks.Find(owl["giveGift"]);
    scene.Templates().Register("MoonOwl", [gifts, giveGift](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        engine::Object& made = EventLooks::MoonOwl(s, parent);
        // The result is used unchecked: EventLooks::MoonOwl must have put a MoonOwl component on
        // the object, just as EventLooks::Ghost must add a Ghost.
        auto* bird = made.GetComponent<MoonOwl>();
        bird->itemGifts = gifts;
        bird->giveGift = giveGift;
        return made;
    });
    const engine::DataNode ghost = data["ghost"];
    const std::vector<std::string> ghostGifts = Gifts(ghost["gifts"]);
    std::vector<const DialogueScene*> tales;
    for (const engine::DataNode& id : ghost["dialogues"].Items()) tales.push_back(talks.Find(id));
    if (tales.empty()) ghost["dialogues"].Fail("must name at least one dialogue");
    scene.Templates().Register("Ghost", [ghostGifts, tales](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        engine::Object& made = EventLooks::Ghost(s, parent);
        auto* spirit = made.GetComponent<Ghost>();
        spirit->itemGifts = ghostGifts;
        spirit->dialogues = tales;
        return made;
    });
    if (auto* audio = scene.GetSystem<engine::AudioSystem>())
        if (!audio->Clips().Has("tornado_wind")) audio->Clips().Register("tornado_wind", TornadoWind, true);
}

// A perch must lie more than MinPlayerDistance (25) from the world's origin, measured on the
// ground: x 15, z 20 is exactly 25 and is refused, while x 20, z 20 is about 28.3 and passes. The
// owl's place is the perch's ground point raised by PerchTop.
void BuildPerches(engine::Scene& scene, const engine::DataNode& owl, MoonOwlSpawner& spawner) {
    for (const engine::DataNode& perch : owl["perches"].Items()) {
        const glm::vec3 ground = perch.Vec3();
        if (std::hypot(ground.x, ground.z) <= MoonOwlSpawner::MinPlayerDistance)
            perch.Fail("stands within the village's reach; the owl only comes out in the desert");
        EventLooks::OwlPerch(scene, ground);
        spawner.possibleSpawnPositions.push_back(ground + glm::vec3(0, EventLooks::PerchTop, 0));
    }
    // Without a perch, MoonOwlSpawner::Spawn returns without making an owl, and nobody would be
    // there to end the event.
    if (spawner.possibleSpawnPositions.empty()) owl["perches"].Fail("must hold at least one perch");
}

void BuildMoonstones(engine::Scene& scene, const engine::DataNode& stones) {
    for (const engine::DataNode& at : stones.Items()) {
        auto& stone = scene.CreateObject("Moonstone");
        stone.GetTransform().localPosition = at.Vec3();
        stone.AddComponent<engine::MeshRenderer>().mesh =
            engine::Shapes::Sphere(0.45f, 0, {0.85f, 0.88f, 1.f, 1.f});
        stone.GetComponent<engine::MeshRenderer>()->GetMaterial().emission = {0.25f, 0.27f, 0.35f, 0};
        // The collider is slightly larger than the mesh, 0.5 against 0.45, and sits 0.1 higher.
        stone.AddComponent<engine::SphereCollider>(0.5f).SetCenter({0, 0.1f, 0});
        stone.AddComponent<Moonstone>();
    }
}

void BuildCreatures(engine::Scene& scene, const engine::DataNode& creatures) {
    const engine::DataNode scarab = creatures["scarab"];
    ScarabTuning tuning;
    tuning.enduranceSeconds = scarab["enduranceSeconds"].FloatAtLeast(0);
    tuning.moveSpeed = scarab["moveSpeed"].FloatAtLeast(0.5f);
    tuning.alertRadius = scarab["alertRadius"].FloatAtLeast(0.5f);
    for (const engine::DataNode& at : creatures["scarabs"].Items()) EventLooks::Scarab(scene, at.Vec3(), tuning);
    int turn = 0;
    // Each turtle is given a turn 70 further than the one before, starting at 0: 0, 70, 140 and so
    // on.
    for (const engine::DataNode& at : creatures["turtles"].Items()) EventLooks::Turtle(scene, at.Vec3(), 70.f * turn++);
}

// With no event running the name is empty, and the state shows null instead of an empty text.
engine::StateValue EventState() {
    const std::string name = Events::CurrentName();
    return name.empty() ? engine::StateValue(nullptr) : engine::StateValue(name);
}

// Puts the player on the ground a few steps beyond the perched owl or the ghost, seen from the
// camera, so that the creature stands in view in front of the player and within talking reach.
void Visit(engine::Scene& scene) {
    // The owl comes first: a ghost is only looked for when no owl is about.
    const engine::Component* creature = scene.FindComponent<MoonOwl>();
    if (!creature) creature = scene.FindComponent<Ghost>();
    if (!creature) throw std::runtime_error("event visit: no moon owl or ghost is about");
    const glm::vec3 at = creature->GetTransform().Position();
    // Teleport takes the ground position as text, x then z, with no height. A creature at x 30, z
    // 40 gives "32.500000 37.500000", about 3.5 away from it.
    CombatAutomation::Teleport(scene, std::to_string(at.x + 2.5f) + " " + std::to_string(at.z - 2.5f));
}

void EventCommand(engine::Scene& scene, const std::string& arguments) {
    if (arguments == "visit") return Visit(scene);
    const std::string verb = "start ";
    // The text must begin with "start " and have something after it. "start Tornado" passes on
    // "Tornado"; "start " alone is refused.
    if (arguments.rfind(verb, 0) != 0 || arguments.size() == verb.size())
        throw std::runtime_error("event: say event start NAME, or event visit");
    Events::StartNamed(arguments.substr(verb.size()));
}

}  // namespace

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    const engine::DataNode data = installer.Data("events.json");
    RegisterTemplates(scene, data);

    auto& director = scene.CreateObject("Events");
    auto& events = director.AddComponent<Events>();
    events.settings = EventSpawnSettings::Read(data["settings"]);
    events.randomEvents = ReadRandomEvents(data["randomEvents"]);
    // The template names inside an event are checked now, so that a misspelt one stops the loading
    // and not a draw in the middle of play.
    for (const auto& event : events.randomEvents)
        if (auto* tornadoes = dynamic_cast<TornadoEvent*>(event.get()))
            for (const std::string& name : {tornadoes->tornado, tornadoes->strongTornado})
                if (!scene.Templates().Has(name))
                    data["randomEvents"].Fail("names a tornado template \"" + name + "\" that does not exist");
    // RegisterTemplates makes no goblin templates, so they must already be in the scene when this
    // runs.
    for (const auto& event : events.randomEvents)
        if (auto* goblins = dynamic_cast<GoblinsEvent*>(event.get()))
            for (const std::string& name : {goblins->weakGoblin, goblins->strongGoblin})
                if (!scene.Templates().Has(name))
                    data["randomEvents"].Fail("names a goblin template \"" + name + "\" that does not exist");
    director.AddComponent<LunarCalendar>();

    auto& spawner = scene.CreateObject("MoonOwlSpawner").AddComponent<MoonOwlSpawner>();
    BuildPerches(scene, data["moonOwl"], spawner);
    BuildMoonstones(scene, data["moonstones"]);
    EventLooks::PracticeDummy(scene, data["practiceDummy"].Vec3());
    EventLooks::Tombstone(scene, data["ghost"]["tombstone"].Vec3());
    EventPortraits::Register(scene);
    // The end of a goblin band ends the current event. The connection is kept in the Events
    // component.
    events.bandGone_ = GoblinCombat::onBandGone.Connect([] { Events::EndCurrent(); });
    BuildCreatures(scene, data["creatures"]);

    installer.AddState("event", [] { return EventState(); });
    installer.AddState("eventTimer", [] { return engine::StateValue(Events::SecondsToNextDraw()); });
    // The command holds the scene by reference, so the scene must outlive it.
    installer.AddCommand("event", [&scene](const std::string& arguments) { EventCommand(scene, arguments); });
}

}  // namespace quorrin::events
