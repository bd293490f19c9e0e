#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"
#include "game/villagers/mission_data.h"
#include "game/save/save_records.h"

namespace quorrin {

// One job on the board: its reward, what it asks at a glance, and a check mark when it can be
// delivered now. Pressing it selects it.
class MissionUi : public engine::Component {
public:
    MissionData data;
    engine::Handle<engine::Image> checkmark;
    engine::Handle<engine::Label> reward;
    engine::Handle<engine::Widget> effect;  // the glow around the selected job
    engine::Handle<engine::Widget> rect;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Widget> preview;  // the small pictures of what it asks

    void SetData(const MissionData& missionData);
    void Complete();
    void CheckIfCompletable();
    bool IsCompletable() const;
    // Bound to the job's own button.
    void Highlight();
    void Select();
    void Deselect();

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void UpdateDisplay();
    engine::Routine PopIn();
    engine::Connection clickListener_;
};

// One line of the selected job: a resource, how many are held against how many are asked.
// Holding a press on it tells what the resource is.
class MissionResourceUi : public engine::Component {
public:
    engine::Handle<engine::Button> button_;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Image> checkmark;
    engine::Handle<engine::Label> amountText;
    engine::Handle<engine::Label> nameText;
    ItemInfo info;
    const ResourceData* data = nullptr;

    void Set(const ItemInfo& newInfo);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void ShowHint();
    engine::Connection pressListener_;
};

// The job board: the three missions of the generator, the resources of the selected one with
// the counts held, deliver, and a redraw of all three for 10 gold. Game time stands still
// while it is open.
class JobBoardUi : public SceneSingleton<JobBoardUi> {
public:
    static constexpr std::uint32_t RedrawCost = 10;

    engine::Handle<engine::FadeGroup> canvas;
    engine::Handle<engine::Object> missionHolder;
    engine::Handle<engine::Object> resourceHolder;
    std::string missionPrefab = "MissionUi";
    std::string resourcePrefab = "MissionResourceUi";
    engine::Handle<MissionUi> highlightedMission;
    engine::Handle<engine::Button> deliverButton;
    engine::Handle<engine::Label> deliverText;
    engine::Handle<engine::Widget> deliverShine;
    engine::Handle<engine::Button> redrawButton;
    engine::Handle<engine::Button> closeButton;
    // Raised whenever a board opens (the job tutorial listens).
    static inline engine::Event<> OpenEvent;

    void Open();
    void Close();
    void RandomizeMissions();
    void RecheckAllMissions();
    MissionUi* AddRandomNewMission();
    void ShowRequiredResources(const MissionData& data);
    void ClearRequiredResources();
    static void SetHighlight(MissionUi& target);
    void DeliverHighlighted();

    // The button a step of the job tutorial points at: "mission" (the first job), "deliver",
    // "redraw" or "close".
    engine::Button* TutorialTarget(const std::string& target) const;
    // The live jobs, top to bottom.
    std::vector<MissionUi*> MissionItems() const;
    bool IsClosing() const { return closing_; }

    void Start() override;

protected:
    void TearDown() override;

public:
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void CreateAllMissionDisplays();
    MissionUi* CreateMissionDisplay(const MissionData& data);
    void CreateResourceDisplay(const ItemInfo& info);
    engine::Routine DestroyLater();

    bool open_ = false;
    bool closing_ = false;
    int postedJobs_ = 0;
    std::vector<engine::Connection> listeners_;
};

// The badge on the bottom menu's Jobs button that bounces exactly while a job can be delivered:
// it looks every frame, so no spending, redraw or delivery can leave it telling a stale story.
class JobNotificationUi : public SceneSingleton<JobNotificationUi> {
public:
    engine::Handle<engine::Widget> img;

    static bool IsShown() {
        const JobNotificationUi* notice = Find();
        return notice && notice->shown_;
    }

    void LateUpdate() override;

    // Puts the badge on the bottom menu's Jobs button.
    static void Build(engine::Scene& scene);

private:
    void Show(bool shown);
    bool shown_ = false;
};

}  // namespace quorrin
