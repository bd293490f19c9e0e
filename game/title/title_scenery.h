#pragma once
#include "game/core/scene_singleton.h"

namespace quorrin {

// The camera that frames the world behind the title screen.
class TitleCamera : public SceneSingleton<TitleCamera> {
public:
    static void Disable() { Instance().GetObject().SetActive(false); }
};

// The scenery shown only behind the title screen.
class TitleScreenEnvironment : public SceneSingleton<TitleScreenEnvironment> {
public:
    static void Hide() { Instance().GetObject().SetActive(false); }
};

}  // namespace quorrin
