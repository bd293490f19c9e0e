/*
 * Turns the parsed companions document into a CompanionContent, walking companions, upgrades,
 * camels and default names in that order. The helpers read and check one entry at a time, while
 * Read holds the sets of ids already taken and so catches clashes between entries. The first fault
 * throws out of Read, so a caller gets complete content or none at all.
 */
#include "game/companions/companion_content.h"

#include <set>

namespace quorrin {

namespace {
glm::vec4 ColourOr(const engine::DataNode& node, const char* key, glm::vec4 fallback) {
    return node.Has(key) ? node[key].Colour() : fallback;
}

// An empty NameCheck tests false, so the name then passes unchecked. Otherwise the fault is raised
// on the node that holds the name, which lets the message point at the exact field.
void Check(const CompanionContent::NameCheck& exists, const engine::DataNode& node, const char* what) {
    if (exists && !exists(node.String())) node.Fail("names no " + std::string(what) + " '" + node.String() + "'");
}

CompanionData ReadCompanion(const engine::DataNode& node, const CompanionContent::NameCheck& soundExists) {
    CompanionData c;
    c.saveId = node["saveId"].NonEmptyString();
    c.name = node["name"].NonEmptyString();
    c.position = node["position"].Vec3();
    const engine::DataNode look = node["look"];
    c.look.body = look["body"].Colour();
    // The belly colour may be left out: the default already in TobbinLook is handed in as the
    // fallback and stays. The body and scarf colours have no such fallback.
    c.look.belly = ColourOr(look, "belly", c.look.belly);
    c.look.scarf = look["scarf"].Colour();
    for (const auto& sound : node["interactSounds"].Items()) {
        Check(soundExists, sound, "sound clip");
        c.interactSounds.push_back(sound.String());
    }
    // An empty list runs the loop above zero times without complaint, so it has to be refused
    // separately.
    if (c.interactSounds.empty()) node["interactSounds"].Fail("must name at least one sound clip");

    // The dialogue segments below keep a plain pointer to this speaker. It lives on the heap so
    // that its address survives moving or copying the CompanionData, but some shared_ptr to it
    // must stay alive for as long as the introduction is used.
    c.speaker = std::make_shared<DialogueSpeaker>();
    c.speaker->id = c.saveId;
    c.speaker->speakerName = c.name;
    // The icon name is built from saveId, so this must come after saveId is read: "pip" gives
    // "portrait_tobbin_pip".
    c.speaker->speakerSprite = c.PortraitIcon();
    const engine::DataNode intro = node["introduction"];
    c.introduction = std::make_shared<DialogueScene>();
    c.introduction->dialogueId = intro["dialogueId"].NonEmptyString();
    c.introduction->onlyShowOnce = true;
    for (const auto& line : intro["lines"].Items())
        c.introduction->dialogueSegments.push_back({c.speaker.get(), line.NonEmptyString(), false});
    if (c.introduction->dialogueSegments.empty()) intro["lines"].Fail("must hold at least one line");
    return c;
}

CamelData ReadCamel(const engine::DataNode& node) {
    CamelData c;
    c.camelId = node["camelId"].NonEmptyString();
    c.position = node["position"].Vec3();
    c.facing = node.Float("facing", 0);
    c.showName = node.Bool("showName", true);
    const engine::DataNode look = node["look"];
    c.look.coat = look["coat"].Colour();
    c.look.dark = look["dark"].Colour();
    c.look.blanket = look["blanket"].Colour();
    c.look.tassel = ColourOr(look, "tassel", c.look.tassel);
    c.look.tint = ColourOr(look, "tint", c.look.tint);
    return c;
}
}  // namespace

CompanionContent CompanionContent::Read(const engine::DataNode& root, const NameCheck& soundExists, const NameCheck& iconExists) {
    CompanionContent content;
    std::set<std::string> ids, dialogues;
    for (const auto& node : root["companions"].Items()) {
        CompanionData c = ReadCompanion(node, soundExists);
        // insert reports false in `second` when the id is already in the set, so the fault lands
        // on the later of the two entries.
        if (!ids.insert(c.saveId).second) node["saveId"].Fail("'" + c.saveId + "' is used by two companions");
        if (!dialogues.insert(c.introduction->dialogueId).second)
            node["introduction"]["dialogueId"].Fail("'" + c.introduction->dialogueId + "' is used twice");
        // The entry is moved from here, so the checks that read its ids have to stand above this
        // line.
        content.companions.push_back(std::move(c));
    }
    std::set<UpgradeType> kinds;
    for (const auto& node : root["upgrades"].Items()) {
        FriendUpgrade upgrade;
        // TypeFromName fills in upgrade.type as well as reporting success, so it must run before
        // the duplicate check below reads that type.
        if (!FriendUpgrade::TypeFromName(node["type"].String(), upgrade.type))
            node["type"].Fail("must be Damage, AttackRate or CritChance");
        if (!kinds.insert(upgrade.type).second) node["type"].Fail("is offered twice");
        upgrade.upgradeName = node["name"].NonEmptyString();
        Check(iconExists, node["sprite"], "icon");
        upgrade.sprite = node["sprite"].String();
        content.upgrades.push_back(std::move(upgrade));
    }
    // An empty upgrades list is a fault, as are empty default names further down; empty lists of
    // companions or camels are accepted.
    if (content.upgrades.empty()) root["upgrades"].Fail("must offer at least one upgrade");
    std::set<std::string> camelIds;
    for (const auto& node : root["camels"].Items()) {
        CamelData c = ReadCamel(node);
        if (!camelIds.insert(c.camelId).second) node["camelId"].Fail("'" + c.camelId + "' is used by two camels");
        content.camels.push_back(std::move(c));
    }
    for (const auto& name : root["defaultNames"].Items()) content.defaultNames.push_back(name.NonEmptyString());
    if (content.defaultNames.empty()) root["defaultNames"].Fail("must suggest at least one name");
    return content;
}

}  // namespace quorrin
