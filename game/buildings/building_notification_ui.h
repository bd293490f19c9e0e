#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The badge on the Build button that bounces while something in the architect can be bought.
class BuildingNotificationUi : public SceneSingleton<BuildingNotificationUi> {
public:
    engine::Handle<engine::Widget> img;

    static void Refresh();
    static void Show();
    static void Hide();
    static bool IsVisible() { return visible_; }

    void Start() override;

    // The badge on the corner of `button`.
    static engine::Object& Build(engine::Scene& scene, engine::Widget& button);

protected:
    void SetUp() override;

private:
    static inline bool visible_ = false;
    engine::Connection itemListener_, goldListener_;
};

}  // namespace quorrin
