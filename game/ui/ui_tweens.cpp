/*
 * The motion helpers hand the tween system a getter and a setter for one rect field or a group's
 * alpha, with an end value and a duration, and return the tween so the caller can chain easing and
 * update mode. The widget goes in as the key as well, and Kill and IsTweening look tweens up by
 * it.
 */
#include "game/ui/ui_tweens.h"

#include "game/core/game_scene.h"

namespace quorrin::UiTween {

namespace {
// Looked up on each call, so a tween goes to whichever scene is current at that moment.
engine::TweenSystem& System() { return engine::TweenSystem::Of(GameScene::Current()); }
}  // namespace

engine::Tween& Scale(engine::Widget& widget, glm::vec2 to, float duration) {
    auto* w = &widget;
    return System().To<glm::vec2>(widget, [w] { return w->rect.scale; }, [w](const glm::vec2& v) { w->rect.scale = v; },
                                  to, duration);
}

engine::Tween& Scale(engine::Widget& widget, float uniform, float duration) {
    return Scale(widget, glm::vec2(uniform), duration);
}

engine::Tween& Move(engine::Widget& widget, glm::vec2 anchoredTo, float duration) {
    auto* w = &widget;
    return System().To<glm::vec2>(widget, [w] { return w->rect.anchoredPosition; },
                                  [w](const glm::vec2& v) { w->rect.anchoredPosition = v; }, anchoredTo, duration);
}

// Writes y alone, so x stays free for another tween. Move writes both axes: run together with this
// on one widget, the two would fight over y.
engine::Tween& MoveY(engine::Widget& widget, float anchoredTo, float duration) {
    auto* w = &widget;
    return System().To<float>(widget, [w] { return w->rect.anchoredPosition.y; },
                              [w](const float& v) { w->rect.anchoredPosition.y = v; }, anchoredTo, duration);
}

engine::Tween& Rotate(engine::Widget& widget, float degrees, float duration) {
    auto* w = &widget;
    return System().To<float>(widget, [w] { return w->rect.rotation; }, [w](const float& v) { w->rect.rotation = v; },
                              degrees, duration);
}

engine::Tween& Fade(engine::FadeGroup& group, float to, float duration) {
    auto* g = &group;
    return engine::Tweens::Fade(GameScene::Current(), group, [g] { return g->alpha; },
                                [g](const float& v) { g->alpha = v; }, to, duration);
}

engine::Sequence& Sequence() { return System().NewSequence(); }

int Kill(engine::Widget& widget, bool complete) { return System().Kill(widget, complete); }

bool IsTweening(engine::Widget& widget) { return System().IsTweening(widget); }

}  // namespace quorrin::UiTween
