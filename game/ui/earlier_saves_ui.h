#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace quorrin {

// "Restore an earlier save", opened from the settings menu: the kept copies of the save, newest
// first, each with its time, gold and quests done. Choosing one asks first; yes puts it back and
// restarts the game from it. Holds game time stopped while open, like every window.
class EarlierSavesUi : public engine::Component {
public:
    static constexpr std::size_t MaxRows = 3;

    engine::Handle<engine::FadeGroup> uiGroup;
    engine::Handle<engine::Label> message;
    std::vector<engine::Handle<engine::Button>> rows;
    engine::Handle<engine::Button> restore, cancel, close;

    // What a row says of a copy: "14:05 (4 minutes ago) · 120 gold · 3 quests done".
    static std::string Describe(const std::filesystem::path& file);

    // The list again (also what Cancel does).
    void ShowList();
    // The question before going back to the copy of row `index`.
    void Ask(std::size_t index);
    void RestoreChosen();
    void Hide();
    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine DestroyLater();
    struct Choice {
        std::filesystem::path file;
        std::string when;
    };
    std::vector<Choice> choices_;
    std::size_t asked_ = 0;
    bool closing_ = false;
    std::vector<engine::Connection> listeners_;
};

}  // namespace quorrin
