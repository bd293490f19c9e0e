#pragma once
#include <string>

#include "engine/core/component.h"

namespace quorrin {

// Shows what the save manager has to tell the player about the save file (a save that failed,
// a save that could not be opened) as information popups, queued behind any already waiting.
class SaveNoticeUi : public engine::Component {
public:
    std::string sprite = "scroll";

    void LateUpdate() override;
};

}  // namespace quorrin
