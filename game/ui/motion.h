#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/core/event.h"

// Small behaviours that give interface elements their feel. Each acts on a widget of its
// object's interface; unless noted their motion runs on real time, so it keeps moving while
// game time stands still.
namespace quorrin {

namespace GameUi {

class UiExtensions {
public:
    // Moves the pivot without moving the rectangle on screen.
    static void SetPivot(engine::Widget* rect, glm::vec2 pivot);
};

// Shrinks under the finger and clicks.
class ReactiveButton : public engine::Component {
public:
    explicit ReactiveButton(engine::Button& button, engine::Widget* shrinkGroup = nullptr)
        : shrinkGroup(shrinkGroup), button_(&button) {}

    engine::Handle<engine::Widget> shrinkGroup;
    glm::vec2 normalPivot{0.5f, 0.5f};
    std::string clickSound = "click";

    void Start() override;
    void OnDestroy() override;

private:
    void Pressed();
    void Released();
    engine::Handle<engine::Button> button_;
    engine::Connection selectListener_;
    engine::Connection releaseListener_;
};

}  // namespace GameUi

// Wiggles when pressed.
class JiggleOnClick : public engine::Component {
public:
    explicit JiggleOnClick(engine::Widget& rect, bool animateOnStart = true) : rect(&rect), animateOnStart(animateOnStart) {}
    engine::Handle<engine::Widget> rect;
    bool animateOnStart = true;

    void Spin();
    bool IsSpinning() const { return spinning_; }
    void Start() override;

private:
    bool spinning_ = false;
};

// Turns at 60 degrees a second of game time: stops while game time stands still.
class RectSpinner : public engine::Component {
public:
    explicit RectSpinner(engine::Widget& rect) : rect_(&rect) {}
    void Update() override;

private:
    engine::Handle<engine::Widget> rect_;
};

// Turns for ever at `speed` degrees a second of real time.
class RectSpinnerAlways : public engine::Component {
public:
    explicit RectSpinnerAlways(engine::Widget& rect, float speed = 25) : speed(speed), rect_(&rect) {}
    float speed = 25;
    void Update() override;

private:
    engine::Handle<engine::Widget> rect_;
};

class ReplaceImage : public engine::Component {
public:
    explicit ReplaceImage(engine::Image& image) : image(&image) {}
    engine::Handle<engine::Image> image;
    void Set(const std::string& newSprite);
};

// Pops in from nothing when it starts.
class BounceImageOnStart : public engine::Component {
public:
    explicit BounceImageOnStart(engine::Widget& element) : element_(&element) {}
    void Start() override;

private:
    engine::Handle<engine::Widget> element_;
};

// Breathes: squashes and stretches a little, for ever.
class BreathingSprite : public engine::Component {
public:
    static constexpr float AnimBreatheDuration = 1;
    explicit BreathingSprite(engine::Image& speakerImage) : speakerImage(&speakerImage) {}
    engine::Handle<engine::Image> speakerImage;
    void Start() override;

private:
    glm::vec2 breatheVector_{0.96f, 1.04f};
};

// A full-screen fade to black and back, on game time; gone while the fade-out still runs.
class BlackScreen : public engine::Component {
public:
    explicit BlackScreen(engine::FadeGroup& canvasGroup) : canvasGroup(&canvasGroup) {}
    engine::Handle<engine::FadeGroup> canvasGroup;
    void Show(float durationSeconds);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

// The frame rate of the last frame, "60 FPS".
class FpsCounterUi : public engine::Component {
public:
    explicit FpsCounterUi(engine::Label& fpsText) : fpsText(&fpsText) {}
    engine::Handle<engine::Label> fpsText;
    void Update() override;
};

}  // namespace quorrin
