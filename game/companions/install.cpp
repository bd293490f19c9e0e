/*
 * Turns the authored companions and camels into scene objects with figures, animation, colliders
 * and behaviour, and connects them to saving, state reports and commands. Install drives it: the
 * content is read first, because the portraits, the window templates and the placed creatures are
 * all made from it. The party's roster component and the templates share ownership of that
 * content, since companions keep bare pointers into it. The load, save, state and training
 * callbacks hold a handle to the roster and test it before touching the party, so they cope with a
 * party that is gone.
 */
#include "game/companions/install.h"

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/core/companion_roster.h"
#include "game/core/dev_keys.h"
#include "game/core/layers.h"
#include "game/companions/camel.h"
#include "game/companions/companion_record.h"
#include "game/companions/friend.h"
#include "game/companions/companion_content.h"
#include "game/companions/companion_random.h"
#include "game/effects/animation_effects.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/world_labels.h"

namespace quorrin::companions {

namespace {
// The capsule, the navigation agent and the gathering sphere all take their size from these two,
// so the space the agent plans for matches the body that collides.
constexpr float kTobbinRadius = 0.45f;
constexpr float kTobbinHeight = 1.4f;

// Keeps the authored content (the introductions the companions point at) alive with the scene
// and lists the companions and camels in their authored order.
class PartyRoster : public engine::Component {
public:
    std::shared_ptr<CompanionContent> content;
    // These handles own nothing. A creature destroyed later leaves an empty one behind, so whoever
    // walks the lists has to test each entry.
    std::vector<engine::Handle<Friend>> friends;
    std::vector<engine::Handle<Camel>> camels;
};

CompanionContent ReadContent(Installer& installer) {
    auto& scene = installer.Scene();
    auto* audio = scene.GetSystem<engine::AudioSystem>();
    auto* ui = scene.GetSystem<engine::UiSystem>();
    // A check stays an empty function when the scene has no such system, and Read is called with
    // it all the same.
    CompanionContent::NameCheck sounds, icons;
    if (audio) sounds = [audio](const std::string& name) { return audio->Clips().Has(name); };
    if (ui) icons = [ui](const std::string& name) { return ui->Icons().Has(name); };
    return CompanionContent::Read(installer.Data("companions.json"), sounds, icons);
}

// The pulsing "!" over a companion ready for an upgrade, among the world labels.
WorldNotificationUi* UpgradeMarker(engine::Scene& scene, engine::Object& owner) {
    // With no holder for world labels there is nowhere to put the marker, so the companion's
    // notification is null.
    if (!WorldUi::Holder()) return nullptr;
    using namespace UiStyle;
    auto& marker = WorldUi::Holder()->Add<engine::Widget>("UpgradeNotice");
    marker.SetAnchor({0, 0});
    marker.SetSize({52, 52});
    // Zero scale, together with the inactive state set below, keeps the new marker out of sight
    // until something shows it.
    marker.rect.scale = {0, 0};
    auto& rim = Icon(marker, "Rim", "circle", 52);
    rim.color = kEdge;
    rim.raycastTarget = false;
    // The 44 disc over the 52 rim leaves a ring of edge colour, (52 - 44) / 2 = 4 units wide when
    // both are centred. All three pictures ignore the pointer, so the marker takes no clicks meant
    // for what lies under it.
    auto& fill = Icon(marker, "Fill", "circle", 44);
    fill.color = kTurquoise;
    fill.raycastTarget = false;
    auto& star = Icon(marker, "Star", "star", 34);
    star.raycastTarget = false;
    marker.SetActive(false);
    // The widget lives under the label holder, while this object is a child of the companion. Both
    // components receive the widget, which is how the companion's side reaches it.
    auto& object = scene.CreateObject("UpgradeNotice", &owner);
    object.AddComponent<UiElement>(marker);
    auto& notice = object.AddComponent<WorldNotificationUi>(marker);
    return &notice;
}

// The parts are made first and Friend is wired to them last, because it holds pointers to the
// animation, agent, combat, trigger and roster components. The index only varies the animation.
Friend& PlaceFriend(engine::Scene& scene, const CompanionData& data, int index) {
    auto& root = scene.CreateObject(data.name);
    root.layer = CompanionLayer;
    root.GetTransform().localPosition = data.position;
    root.GetTransform().SetLocalEulerAngles({0, 180, 0});
    TobbinFigure::Build(scene, root, data.look);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.root = &root;
    // The value grows by 0.29 per companion: 0 for the first, 0.29 for the second, 0.58 for the
    // third. No two share one, so their clips are not all set up alike.
    TobbinFigure::AddClips(animator, 0.29f * static_cast<float>(index));
    AnimationEffects::AnimationListener::Attach(animator, "companion");

    auto& body = root.AddComponent<engine::CapsuleCollider>(kTobbinRadius, kTobbinHeight);
    // Half the height puts the centre at 0.7, so the capsule stands on the root's origin and not
    // half below it.
    body.SetCenter({0, kTobbinHeight / 2, 0});
    // A kinematic body is not pushed by forces or collisions, which leaves the movement to the
    // agent and the game's code.
    root.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetSpeed(6);
    agent.SetAcceleration(40);
    agent.SetRadius(kTobbinRadius);
    agent.SetHeight(kTobbinHeight);
    agent.stoppingDistance = 1.5f;
    agent.angularSpeed = 360;
    // A placed companion does not steer until something enables its agent.
    agent.SetEnabled(false);

    auto& animation = root.AddComponent<FriendAnimation>();
    animation.anim = &animator;
    auto& combat = root.AddComponent<FriendCombat>();
    auto& companion = root.AddComponent<Friend>();
    companion.combatTeam = CombatTeam::Player;
    companion.anim = &animation;
    companion.navAgent = &agent;
    companion.combat = &combat;
    companion.interactSounds = data.interactSounds;
    companion.saveId = data.saveId;
    companion.friendName = data.name;
    // The content still owns the introduction and the companion only borrows it, so the content
    // must outlive the companion.
    companion.dialogue = data.introduction.get();
    companion.upgradeNotification = UpgradeMarker(scene, root);
    // Only a Tobbin that has joined the player picks things up (so one wandering at home never
    // brings up a "found" window far from the player) and counts on the boards.
    auto& gather = scene.CreateObject("Gatherer", &root);
    gather.layer = CompanionLayer;
    // The radius comes to 0.45 + 0.1 = 0.55, so the trigger reaches a little past the sides of the
    // body.
    auto& reach = gather.AddComponent<engine::SphereCollider>(kTobbinRadius + 0.1f);
    reach.SetTrigger(true);
    reach.SetCenter({0, kTobbinHeight / 2, 0});
    // The trigger and the roster entry both start off. The companion gets pointers to the two, so
    // that they can be switched on when it joins.
    reach.SetEnabled(false);
    auto& roster = gather.AddComponent<CompanionRoster>();
    roster.SetEnabled(false);
    companion.gatherer = &reach;
    companion.roster = &roster;
    return companion;
}

Camel& PlaceCamel(engine::Scene& scene, const CamelData& data, int index) {
    auto& root = scene.CreateObject(data.camelId);
    root.layer = CharacterLayer;
    root.GetTransform().localPosition = data.position;
    root.GetTransform().SetLocalEulerAngles({0, data.facing, 0});
    CamelFigure::Build(scene, root, data.look);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.root = &root;
    CamelFigure::AddClips(animator, 0.41f * static_cast<float>(index));
    // The centre at 1.15 is half of 2.3, so the body box stands on the ground. Its depth of 2.2
    // puts the front face at z = -1.1, and the neck box runs from -1.725 to -0.975, so the two
    // overlap and leave no gap.
    root.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 2.3f, 2.2f)).SetCenter({0, 1.15f, 0});
    // The neck and head reach forward past the body, swaying as the camel idles.
    root.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 0.8f, 0.75f)).SetCenter({0, 2.0f, -1.35f});
    auto& camel = root.AddComponent<Camel>();
    camel.combatTeam = CombatTeam::Player;
    camel.anim = &animator;
    camel.camelId = data.camelId;
    camel.look = data.look;
    camel.showName = data.showName;
    return camel;
}

// An icon already registered under a portrait's name is kept, so running this again does not draw
// it twice. Without an interface system there is nowhere to register them and nothing happens.
void RegisterPortraits(engine::Scene& scene, const CompanionContent& content) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return;
    for (const auto& companion : content.companions)
        if (!ui->Icons().Has(companion.PortraitIcon()))
            ui->Icons().Register(companion.PortraitIcon(), TobbinFigure::Portrait(companion.look));
}

engine::StateValue Levels(const FriendStats& stats) {
    engine::StateValue levels = engine::StateValue::Object();
    levels["damage"] = stats.damageLevel;
    levels["attackRate"] = stats.attackSpeedLevel;
    levels["critChance"] = stats.critChanceLevel;
    return levels;
}

// Lists the companions in authored order and skips those that are gone, so a place in the list is
// no lasting identity; the name is. Only the ground position is given, without the height.
engine::StateValue Companions(const PartyRoster& roster) {
    engine::StateValue list = engine::StateValue::Array();
    for (const auto& handle : roster.friends) {
        const Friend* companion = handle.Get();
        if (!companion) continue;
        engine::StateValue entry = engine::StateValue::Object();
        entry["name"] = companion->friendName;
        entry["state"] = Friend::StateName(companion->state);
        entry["experience"] = companion->Stats().experience;
        entry["levels"] = Levels(companion->Stats());
        entry["upgradeReady"] = companion->UpgradeShowing();
        const glm::vec3 at = companion->GetTransform().Position();
        entry["x"] = at.x;
        entry["z"] = at.z;
        list.Push(std::move(entry));
    }
    return list;
}

// Skips missing camels as Companions does. The id and the shown name are separate fields, because
// a camel can be given a name while its id is what the data calls it.
engine::StateValue Camels(const PartyRoster& roster) {
    engine::StateValue list = engine::StateValue::Array();
    for (const auto& handle : roster.camels) {
        const Camel* camel = handle.Get();
        if (!camel) continue;
        engine::StateValue entry = engine::StateValue::Object();
        entry["id"] = camel->CamelId();
        entry["name"] = camel->ShownName();
        entry["named"] = camel->Named();
        entry["ridden"] = camel->Ridden();
        const glm::vec3 at = camel->GetTransform().Position();
        entry["x"] = at.x;
        entry["z"] = at.z;
        list.Push(std::move(entry));
    }
    return list;
}

// train NAME AMOUNT (development runs only): experience for a companion, as that many strikes
// would give it, so a scripted visit to the upgrade screen need not fight a dozen battles.
void Train(const PartyRoster& roster, const std::string& arguments) {
    // This comes before any parsing, so outside a development run even malformed arguments get
    // this error.
    if (!DevKeys::Enabled()) throw std::runtime_error("train is a development command: run the game with --dev");
    // Splitting at the last space lets a name contain spaces: "Old Tob 50" gives "Old Tob" and
    // "50". With no space at all the name is empty and the check below refuses it.
    const auto space = arguments.rfind(' ');
    const std::string name = space == std::string::npos ? "" : arguments.substr(0, space);
    const std::string amount = space == std::string::npos ? arguments : arguments.substr(space + 1);
    // At most six characters, all of them digits, means that std::stoul below meets no sign, no
    // letter and no overflow.
    if (name.empty() || amount.empty() || amount.size() > 6 || amount.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("train needs a companion's name and a whole number of points up to 999999");
    for (const auto& handle : roster.friends)
        if (Friend* companion = handle.Get(); companion && companion->friendName == name) {
            // The first companion with this name takes the points and the search ends.
            companion->IncreaseExperience(static_cast<std::uint32_t>(std::stoul(amount)));
            return;
        }
    throw std::runtime_error("no companion is called '" + name + "'");
}

void Type(engine::Scene& scene, const std::string& text) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    // The cast gives null when nothing is selected and also when the selected widget is no text
    // field, so the single test below covers both, as well as a missing interface system.
    auto* field = ui ? dynamic_cast<engine::InputField*>(ui->Selected()) : nullptr;
    if (!field || !field->IsInteractable()) throw std::runtime_error("no text field has the keyboard");
    field->Insert(text);
}
}  // namespace

void Install(Installer& installer) {
    auto& scene = installer.Scene();
    auto content = std::make_shared<CompanionContent>(ReadContent(installer));
    RegisterPortraits(scene, *content);

    // The captured pointer keeps the content alive as long as the template exists. Build takes the
    // upgrades by value, so each window works on its own copy of the list.
    scene.Templates().Register("FriendUpgradeUi", [content](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return FriendUpgradeUi::Build(s, parent, content->upgrades);
    });
    scene.Templates().Register("CamelNameUi", [content](engine::Scene& s, engine::Object* parent) -> engine::Object& {
        return CamelNameUi::Build(s, parent, content->defaultNames);
    });

    auto& party = scene.CreateObject("Party");
    // The seed is derived from the scene's generator, and the party then draws from a generator of
    // its own.
    party.AddComponent<CompanionRandom>().random.Seed(scene.GetRandom().DeriveSeed(0x7ab1));
    auto& roster = party.AddComponent<PartyRoster>();
    roster.content = content;
    int index = 0;
    for (const auto& companion : content->companions) roster.friends.emplace_back(&PlaceFriend(scene, companion, index++));
    // Counting starts again, so the first camel also gets an animation value of 0.
    index = 0;
    for (const auto& camel : content->camels) roster.camels.emplace_back(&PlaceCamel(scene, camel, index++));
    DismountUi::Build(scene);

    // The callbacks below copy this handle and not the reference, because they may be called after
    // the party is gone.
    engine::Handle<PartyRoster> held = &roster;
    // The stats are loaded through a static method and need no party; only the camels' names
    // depend on the roster.
    installer.OnLaunchLoad(LaunchSection::Companions, [held](const GlobalSaveData& record) {
        Friend::LoadStats(record.friends);
        // The camels read their names from the record just loaded, whether or not they have
        // started yet.
        if (held)
            for (const auto& camel : held->camels)
                if (camel && !camel->Named()) camel->DisplayName();
    });
    // The first function writes the party into the world record and the second reads it back.
    // Restore's count is passed on, or 0 when there is no party.
    installer.OnWorldRecord({[held](WorldRecord& record) {
                                 if (held) CompanionRecord::Keep(held->friends, held->camels, record);
                             },
                             [held](const WorldRecord& record) {
                                 return held ? CompanionRecord::Restore(held->friends, held->camels, record) : std::size_t(0);
                             }});
    installer.AddState("companions", [held] { return held ? Companions(*held) : engine::StateValue::Array(); });
    installer.AddState("camels", [held] { return held ? Camels(*held) : engine::StateValue::Array(); });
    // This one holds a plain reference, so the scene has to outlive the command.
    installer.AddCommand("type", [&scene](const std::string& text) { Type(scene, text); });
    installer.AddCommand("train", [held](const std::string& arguments) {
        if (held) Train(*held, arguments);
    });
}

}  // namespace quorrin::companions
