#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/data_reader.h"
#include "game/companions/figures.h"
#include "game/companions/friend_upgrade.h"
#include "game/villagers/dialogue.h"

namespace quorrin {

// One authored Tobbin: who it is, where it lives, how it looks and what it says first.
struct CompanionData {
    std::string saveId;
    std::string name;
    glm::vec3 position{0.f};
    TobbinLook look;
    std::vector<std::string> interactSounds;
    std::shared_ptr<DialogueSpeaker> speaker;
    std::shared_ptr<DialogueScene> introduction;

    std::string PortraitIcon() const { return "portrait_tobbin_" + saveId; }
};

// One authored camel near the camel farm.
struct CamelData {
    std::string camelId;
    glm::vec3 position{0.f};
    float facing = 0;  // degrees about the vertical
    bool showName = true;
    CamelLook look;
};

// Everything data/companions.json holds: the Tobbins, their upgrade kinds, the camels and the
// names the naming screen suggests.
struct CompanionContent {
    std::vector<CompanionData> companions;
    std::vector<FriendUpgrade> upgrades;
    std::vector<CamelData> camels;
    std::vector<std::string> defaultNames;

    using NameCheck = std::function<bool(const std::string&)>;
    // Faults throw engine::DataError worded "companions.json: field: what is wrong". The checks
    // say whether a sound clip / an icon of that name exists (none: anything goes).
    static CompanionContent Read(const engine::DataNode& root, const NameCheck& soundExists, const NameCheck& iconExists);
};

}  // namespace quorrin
