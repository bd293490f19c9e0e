/*
 * Turns the authored player and spell data into PlayerTuning and SpellBook values, passing each
 * number through a range check as it is read. Values that depend on each other, or keys that don't
 * belong, are reported through Fail on the node concerned, so the message is tied to the entry to
 * correct. Spells are read by walking a fixed table, which also decides their order in the book
 * and whether the file must give an attack power.
 */
#include "game/combat/combat_content.h"

#include <cmath>
#include <stdexcept>

namespace quorrin {

namespace {
using engine::DataNode;

// Height is checked without an absolute value because it has a floor of 2: an offset of (0, 12,
// 12) passes, (0, 1, 12) fails the first test and (0, 12, -61) the second.
glm::vec3 CameraOffset(const DataNode& n) {
    glm::vec3 v = n.Vec3();
    if (v.y < 2.f) n.Fail("must look down from at least 2 units above the player");
    if (v.y > 60.f || std::abs(v.x) > 60.f || std::abs(v.z) > 60.f) n.Fail("is too far for the player to be seen");
    return v;
}

struct Entry {
    const char* key;
    const char* templateName;
    SpellTemplate::Look look;
    bool enemy;
};
// A row's position here is its index in SpellBook::spells, so the table and that array must keep
// the same length. A new spell also needs adding to the message in Read that lists the names.
constexpr Entry kSpells[] = {
    {"fire", "FireSpell", SpellTemplate::Look::Fireball, false},
    {"bone", "BoneSpell", SpellTemplate::Look::Bone, true},
    {"meteor", "Meteor", SpellTemplate::Look::Meteor, true},
    {"super", "SuperSpell", SpellTemplate::Look::Star, false},
    {"thorn", "ThornSpell", SpellTemplate::Look::Thorn, true},
};
}  // namespace

PlayerTuning PlayerTuning::Read(const DataNode& n) {
    PlayerTuning t;
    t.moveSpeed = n["moveSpeed"].FloatBetween(0.5f, 40.f);
    t.mountSpeed = n["mountSpeed"].FloatBetween(0.5f, 40.f);
    t.turnSpeed = n["turnSpeed"].FloatBetween(0.5f, 100.f);
    const DataNode capsule = n["capsule"];
    t.capsuleRadius = capsule["radius"].FloatBetween(0.1f, 2.f);
    t.capsuleHeight = capsule["height"].FloatBetween(0.5f, 6.f);
    // The two round ends take up twice the radius: a radius of 0.45 needs a height of at least
    // 0.9.
    if (t.capsuleHeight < 2.f * t.capsuleRadius) capsule["height"].Fail("must be at least twice the radius");
    const DataNode camera = n["camera"];
    t.cameraOffset = CameraOffset(camera["offset"]);
    t.cameraFieldOfView = camera["fieldOfView"].FloatBetween(10.f, 120.f);
    const DataNode combat = n["combatCamera"];
    t.combatCameraOffset = CameraOffset(combat["offset"]);
    t.combatCameraFieldOfView = combat["fieldOfView"].FloatBetween(10.f, 120.f);
    t.cameraCoveredBottom = n["coveredBottom"].FloatBetween(0.f, 0.5f);
    return t;
}

SpellBook SpellBook::Read(const DataNode& n) {
    SpellBook book;
    // Unknown keys are looked for first, so a misspelt spell is reported under the name written in
    // the file.
    for (const auto& key : n.Keys()) {
        bool known = false;
        for (const auto& e : kSpells) known = known || key == e.key;
        if (!known) n[key].Fail("is not a spell (fire, bone, meteor, super or thorn)");
    }
    for (std::size_t i = 0; i < std::size(kSpells); ++i) {
        const Entry& e = kSpells[i];
        const DataNode s = n[e.key];
        SpellTemplate& t = book.spells[i];
        t.name = e.key;
        t.templateName = e.templateName;
        t.look = e.look;
        t.enemySpell = e.enemy;
        t.speed = s["speed"].FloatBetween(0.5f, 80.f);
        t.radius = s["radius"].FloatBetween(0.05f, 5.f);
        t.size = s["size"].FloatBetween(0.05f, 5.f);
        t.colour = s["colour"].Colour();
        t.trail = s["trail"].Colour();
        if (e.enemy) {
            t.attackPower = s["attackPower"].FloatBetween(0.f, 10000.f);
        } else if (s.Has("attackPower")) {
            s["attackPower"].Fail("comes from the player's damage level; leave it out");
        }
    }
    return book;
}

const SpellTemplate& SpellBook::Get(const std::string& name) const {
    // Matches the key of the data file, not templateName: "super" is found, "SuperSpell" throws.
    for (const auto& s : spells)
        if (s.name == name) return s;
    throw std::out_of_range("no spell " + name);
}

}  // namespace quorrin
