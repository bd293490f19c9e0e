#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_list.h"
#include "game/save/save_records.h"
#include "game/ui/window_ui.h"

namespace quorrin {

class QuestData;

// The window listing every active quest; it rebuilds its list after every collected quest.
class QuestScreenUi : public WindowUi {
public:
    std::string questPrefab = "QuestUi";
    engine::Handle<engine::LayoutList> itemHolder;

    // The end of the campaign, in the list's place: the thanks, what was done, what goes on.
    engine::Handle<engine::Widget> ending;
    engine::Handle<engine::Label> endingTitle, endingThanks, endingDone, endingStill;

    void ShowQuests();
    class QuestUi* CreateQuest(const QuestSaveData& data);
    // Every authored quest is finished and none is active.
    static bool CampaignFinished();
    void ShowEnding();

    void OnEnable() override;
    void OnDisable() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void Refresh() override;

private:
    engine::Connection completeListener_, closeListener_;
};

// One quest of the list: its name and description, and once expanded its progress line or
// its collect button.
class QuestUi : public engine::Component {
public:
    engine::Handle<engine::Label> questName, questDescription, collectText, progress;
    engine::Handle<engine::Widget> newIndicator, completeIndicator, focusGroup, root;
    engine::Handle<engine::Button> focus, collectButton;
    QuestData* quest = nullptr;
    float expandHeight = 190;

    void SetData(const QuestSaveData& data);
    void Focus();
    void Deselect();
    void RefreshUi();
    static void RefreshComponent(engine::Widget& component);
    void Finish();

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    glm::vec2 standardSize_{0};
    engine::Connection focusListener_, collectListener_;
};

}  // namespace quorrin
