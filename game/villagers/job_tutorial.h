#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/label.h"
#include "game/core/assets.h"

namespace quorrin {

class JobBoardUi;

// One step of the job tutorial: the button it points at and what it says about it.
struct TutorialStep {
    engine::Handle<engine::Button> button;
    std::string textInfo;
};

// The authored steps: which of the board's buttons each points at ("mission", the first job;
// "deliver", "redraw" or "close") and its text.
class JobTutorialData : public SingletonAsset<JobTutorialData> {
public:
    struct Step {
        std::string target;
        std::string textInfo;
    };
    std::vector<Step> steps;

    static bool KnownTarget(const std::string& target);
};

// The guided overlay: the screen darkened but for one button, a line about it, and on to the
// next step when that button is pressed.
class TutorialUi : public engine::Component {
public:
    engine::Event<> onActiveClick;
    engine::Handle<engine::FadeGroup> canvas;
    engine::Handle<engine::Label> textInfo;
    engine::Handle<engine::Label> stepText;
    engine::Handle<engine::CutoutMask> mask;
    engine::Handle<engine::Widget> infoPanel;
    engine::Handle<engine::Widget> pointer;
    engine::Handle<engine::Button> active;

    static void Change(const TutorialStep& step, int index = 0, int count = 0);
    static void Stop();
    static TutorialUi* Find();

    void Start() override;
    void LateUpdate() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void OnClickCallback();
    void PlaceInfo();
    void PlaceBesidePopup();
    engine::Connection activeListener_;
    bool besidePopup_ = false;
};

// Guides a player through the job board the first time it opens in a save: gives five of each
// starter resource so the first job can be delivered, then walks the steps. Leaving before the
// last step means the next opening starts again; finishing marks "jobs" seen and saves.
class JobTutorial : public engine::Component {
public:
    static constexpr const char* SeenKey = "jobs";

    std::vector<TutorialStep> tutorials;
    int step_ = 0;

    // Ends a running tutorial for good (the player pressed Escape or the east button on it):
    // marked seen, so the next opening of the board is a plain one.
    static void Dismiss();

    void Awake() override;
    void OnDestroy() override;

private:
    void AddStarterCheck();
    void Init();
    void Next();
    engine::Routine InitOnceTheBoardIsBuilt();
    engine::Connection openListener_, clickListener_;
};

}  // namespace quorrin
