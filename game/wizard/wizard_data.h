#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/data_reader.h"
#include "game/core/assets.h"
#include "game/wizard/wizard_figure.h"
#include "game/wizard/wizard_shop_ui.h"

namespace quorrin {

// The upgrade wizard as authored (data/wizard.json): where he stands, how he looks, what he says.
class WizardData : public SingletonAsset<WizardData> {
public:
    std::string id = "UpgradeWizard";  // his object's name in the world
    glm::vec3 position{5, 0, 13};
    WizardLook look;
    WizardWords words;

    // A fault throws engine::DataError worded "wizard.json: field: what is wrong".
    static WizardData Read(const engine::DataNode& root);
};

}  // namespace quorrin
