/*
 * Keeps the scene's panels in one list and offers a shortcut for each well-known one, which is
 * opened by its name.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// Shows one of several panels by name and fades the others out.
class PanelGroupSwitcher : public SceneSingleton<PanelGroupSwitcher> {
public:
    std::vector<engine::Handle<engine::FadeGroup>> groups;
    // Each of these must also be in `groups`: the switch matches names there, and a name it
    // doesn't find leaves every panel hidden.
    engine::Handle<engine::FadeGroup> defaultGroup, gameGroup, winnerGroup, endGroup;

    static void SetActiveGroup(const std::string& targetName, float fadeTime);
    static void ShowGamePanel() { Open(Instance().gameGroup, 0.2f); }
    static void ShowWinnerPanel() { Open(Instance().winnerGroup, 0.2f); }
    static void ShowEndPanel() { Open(Instance().endGroup, 0.2f); }
    // A fade time of 0 sets alpha at once.
    static void OpenDefaultPanel() { Open(Instance().defaultGroup, 0); }

    void Start() override { OpenDefaultPanel(); }

private:
    static void Open(const engine::Handle<engine::FadeGroup>& group, float fadeTime) {
        if (group) SetActiveGroup(group->Name(), fadeTime);
    }
};

}  // namespace quorrin
