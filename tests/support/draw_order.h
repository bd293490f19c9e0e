#pragma once
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"

namespace testing_support {

namespace detail {
inline bool Walk(const engine::Widget& widget, const engine::Widget& target, int& index) {
    if (!widget.ActiveSelf() || widget.IsDestroying()) return false;
    if (&widget == &target) return true;
    ++index;
    for (const auto& child : widget.Children())
        if (Walk(*child, target, index)) return true;
    return false;
}
}  // namespace detail

// Where a widget comes in the interface's drawing, bottom first, as the draw list paints it
// (canvases by sort order, then parents before children, siblings in order); -1 while it is
// not drawn at all.
inline int DrawIndex(const engine::UiSystem& ui, const engine::Widget& target) {
    int index = 0;
    for (const engine::Canvas* canvas : ui.SortedCanvases())
        if (detail::Walk(*canvas, target, index)) return index;
    return -1;
}

// `top` is drawn, and drawn after (so over) `below`.
inline ::testing::AssertionResult DrawnOver(const engine::UiSystem& ui, const engine::Widget& top,
                                            const engine::Widget& below) {
    const int a = DrawIndex(ui, top), b = DrawIndex(ui, below);
    if (a < 0) return ::testing::AssertionFailure() << top.Name() << " is not drawn";
    if (a > b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << top.Name() << " (drawn " << a << ") is under " << below.Name() << " (drawn " << b << ")";
}

}  // namespace testing_support
