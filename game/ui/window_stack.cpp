#include "game/ui/window_stack.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

void WindowStack::Opened(engine::Object& window, Closer close) {
    WindowStack* self = Find();
    if (!self) return;
    Closed(window);
    self->entries_.push_back({engine::Handle<engine::Object>(&window), std::move(close)});
}

void WindowStack::Closed(const engine::Object& window) {
    // A window may shut as the world comes down, after the stack.
    WindowStack* self = Find();
    if (!self) return;
    auto& entries = self->entries_;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.window.Get() == &window; }),
                  entries.end());
}

bool WindowStack::CloseTop() {
    auto& self = Instance();
    self.Prune();
    if (self.entries_.empty()) return false;
    Entry top = self.entries_.back();
    top.close();
    // A window that stays (a popup showing its next entry) stays on top; one that closed has
    // left already, and is taken off here if it forgot.
    if (!top.window) self.Prune();
    else if (top.window->IsDestroying()) Closed(*top.window);
    return true;
}

std::size_t WindowStack::Count() {
    auto& self = Instance();
    self.Prune();
    return self.entries_.size();
}

void WindowStack::Prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.window; }), entries_.end());
}

void WindowStack::Update() {
    auto& input = GetScene().GetInput();
    bool cancel = input.CancelDown() && !input.CancelClaimed();
    bool menu = input.PadDown(engine::PadButton::Start);
    if (!cancel && !menu) return;
    if (cancel && CloseTop()) {
        input.ClaimCancel();
        return;
    }
    // Nothing up: Escape and start bring the settings menu, the east button alone does nothing.
    if ((cancel && input.KeyDown(engine::Key::Escape)) || (menu && Count() == 0)) {
        input.ClaimCancel();
        UiFactory::SettingsMenu();
    }
}

}  // namespace quorrin
