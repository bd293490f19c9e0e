/*
 * Copies the "wizard" section of the authored data into a WizardData, field by field.
 */
#include "game/wizard/wizard_data.h"

namespace quorrin {

WizardData WizardData::Read(const engine::DataNode& root) {
    const engine::DataNode n = root["wizard"];
    // The id, the position and all seven colours replace the defaults from the headers, so editing
    // those defaults does not change a wizard read from data.
    WizardData data;
    data.id = n["id"].NonEmptyString();
    data.position = n["position"].Vec3();
    data.words.name = n["name"].NonEmptyString();
    data.words.greeting = n["greeting"].NonEmptyString();
    data.words.thanks = n["thanks"].NonEmptyString();
    const engine::DataNode look = n["look"];
    data.look.skin = look["skin"].Colour();
    data.look.robe = look["robe"].Colour();
    data.look.trim = look["trim"].Colour();
    data.look.hat = look["hat"].Colour();
    data.look.beard = look["beard"].Colour();
    data.look.staff = look["staff"].Colour();
    data.look.orb = look["orb"].Colour();
    return data;
}

}  // namespace quorrin
