/*
 * Makes one panel visible and open to input by name, and closes the others in the same pass.
 */
#include "game/ui/panel_group_switcher.h"

#include "game/ui/ui_tweens.h"

namespace quorrin {

void PanelGroupSwitcher::SetActiveGroup(const std::string& targetName, float fadeTime) {
    for (auto& group : Instance().groups) {
        if (!group) continue;
        const bool chosen = group->Name() == targetName;
        // An older fade left running would keep changing alpha after this switch.
        UiTween::Kill(*group);
        group->interactable = chosen;
        group->blocksInput = chosen;
        if (fadeTime <= 0)
            group->alpha = chosen ? 1.f : 0.f;
        else
            UiTween::Fade(*group, chosen ? 1.f : 0.f, fadeTime).SetUpdate(true);
    }
}

}  // namespace quorrin
