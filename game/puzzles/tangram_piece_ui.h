#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/widget.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

class TangramPicture;

// The angle of a widget on the canvas: its own turn and every parent's, counter-clockwise.
float CanvasAngle(const engine::Widget& widget);

// A tangram piece the player drags about, in the piece viewer or on the board. A press picks it
// up and gives it the rotation handle; the release lets it go.
class TangramPieceUi : public engine::Component {
public:
    std::string rotatorPrefab = "TangramRotator";
    const MysteryPieceData* data = nullptr;
    bool isPickedUp = false;

    engine::Handle<engine::Widget> widget;
    engine::Handle<TangramPicture> picture;

    // Where it lies on its stone's board (pieces holder units), while it lies there and not in
    // the tray; the board brings it back there when the stone opens again.
    struct BoardPlace {
        glm::vec2 position{0};
        float angle = 0;
    };
    std::optional<BoardPlace> onBoard;
    // Its size at rest: smaller in the viewer's rows than on the board.
    float restScale = 1;

    // The piece's centre on the canvas.
    glm::vec2 Position() const;
    float Angle() const;

    void PickUp();
    void LetGo();
    // Turns the piece by `amount` degrees (counter-clockwise; negative turns clockwise).
    void Rotate(float amount);
    void SetData(const MysteryPieceData& worldData);
    void CreateRotatorIfNew();
    // Puts it down at a spot (holder units), unturned or at an angle, at its size there.
    void LayAt(glm::vec2 position, float angle, float scale);

    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Connection onDown_, onUp_;
};

// The round handle shown under the chosen piece (over it where below would cover the board's
// progress line); a press turns the piece an eighth clockwise.
class TangramRotator : public engine::Component {
public:
    static constexpr float Turn = -45;
    static constexpr float Size = 72;

    glm::vec3 posOffset{0, -150, 0};
    engine::Handle<TangramPieceUi> target;
    engine::Handle<engine::FadeGroup> group;

    void SetTarget(TangramPieceUi& newTarget) { target = &newTarget; }
    // Turns the target an eighth clockwise and tests the silhouette, board open or not.
    void RotateTarget();
    // The same for any angle: the mouse wheel and the R key of the desktop.
    void RotateTargetBy(float degrees);
    void UpdatePosition();
    bool CoversProgressLine() const;

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void SetShown(bool shown);
    engine::Connection onClick_;
};

}  // namespace quorrin
