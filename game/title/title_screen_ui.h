#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace quorrin {

// The title screen over the world at launch; its play button starts the run.
class TitleScreenUi : public engine::Component {
public:
    engine::Handle<engine::Label> versionText;
    engine::Handle<engine::FadeGroup> canvas;
    engine::Handle<engine::Button> playButton;
    // Shows why the save could not be read (it was kept aside); empty otherwise.
    engine::Handle<engine::Label> messageText;
    bool inRoutine = false;

    // Bound to the play button; a second press while starting is ignored.
    void Play();
    void Kill();

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine PlayRoutine();
    static void SetBlendTime(engine::Scene& scene, float seconds);
    engine::Connection playListener_;
};

}  // namespace quorrin
