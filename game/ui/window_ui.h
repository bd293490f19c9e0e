#pragma once
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/widget.h"
#include "game/ui/ui_element.h"

namespace quorrin {

// Base of the modal windows (quest screen, progress board, companion upgrade): while open it
// holds game time stopped and keeps the bottom menu out of the way.
class WindowUi : public engine::Component {
public:
    engine::Handle<engine::FadeGroup> canvas;

    // Bound to the window's close button.
    void Close();
    bool IsClosing() const { return closing_; }

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void Refresh() {}

private:
    engine::Routine DestroyLater();
    bool closing_ = false;
};

}  // namespace quorrin
