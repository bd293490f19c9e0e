#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

class BuildingData;

// The camera that swings round to a building while its first build is celebrated.
class CutsceneCamera : public SceneSingleton<CutsceneCamera> {
public:
    static constexpr int Priority = 40;  // above the game and title cameras

    engine::Handle<engine::VirtualCamera> buildingCam;

    static void ShowBuildingCam(engine::Object& target);
    static void HideBuildingCam();
    static bool IsShowing();

    static engine::Object& Build(engine::Scene& scene);
};

// The panel under a newly built building: its name, what it is for, and a button to carry on.
class BuildingCutsceneUi : public engine::Component, public UiArgument<const BuildingData> {
public:
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Label> nameText;
    engine::Handle<engine::Label> infoText;
    engine::Handle<engine::FadeGroup> group;

    void SetInfo(const BuildingData& data);
    void Receive(const BuildingData& data) override { SetInfo(data); }
    // Bound to the continue button.
    void Response();

    void Start() override;
    void OnDestroy() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void BringHudBack();
    bool done_ = false;
    engine::Connection continueListener_;
};

}  // namespace quorrin
