#pragma once
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/widget.h"
#include "game/ui/ui_element.h"

namespace quorrin {

// Base of the modal windows (quest screen, progress board, companion upgrade, the screens of
// the settings menu): while open it holds game time stopped and keeps the bottom menu out of
// the way (a window opened over the settings menu leaves the menu to it).
class WindowUi : public engine::Component {
public:
    engine::Handle<engine::FadeGroup> canvas;
    bool overSettings = false;

    // Bound to the window's close button.
    void Close();
    bool IsClosing() const { return closing_; }

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void Refresh() {}
    // Escape and the east button: the window closes unless it has something of its own to stop.
    virtual void Cancel() { Close(); }

private:
    engine::Routine DestroyLater();
    bool closing_ = false;
};

}  // namespace quorrin
