#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace quorrin {

// The settings menu's "Interface Size" row: smaller and larger buttons around the percent in use.
class InterfaceSizeUi : public engine::Component {
public:
    InterfaceSizeUi(engine::Button& smaller, engine::Button& larger, engine::Label& value)
        : smaller(&smaller), larger(&larger), value(&value) {}
    engine::Handle<engine::Button> smaller, larger;
    engine::Handle<engine::Label> value;

    // A row at height `y` of the menu's box; the component goes on `menu`.
    static void Build(engine::Object& menu, engine::Widget& box, float y);
    void Change(int steps);
    void Start() override;
    void Update() override;

private:
    int Current() const;
    engine::Connection smallerListener_, largerListener_;
    int shown_ = 0;
};

}  // namespace quorrin
