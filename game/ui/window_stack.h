#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The windows and popups that are up, newest on top. Escape or the controller's east button
// closes the top one the way its own close button would; with none up, Escape (or the
// controller's start button) opens the settings menu. A window joins when it opens and leaves
// when it closes or goes away, so every screen built on WindowUi gets this for free.
class WindowStack : public SceneSingleton<WindowStack> {
public:
    using Closer = std::function<void()>;

    static void Opened(engine::Object& window, Closer close);
    static void Closed(const engine::Object& window);
    // Closes the top window; false when none is up.
    static bool CloseTop();
    static std::size_t Count();

    void Update() override;

private:
    struct Entry {
        engine::Handle<engine::Object> window;
        Closer close;
    };
    void Prune();
    std::vector<Entry> entries_;
};

}  // namespace quorrin
