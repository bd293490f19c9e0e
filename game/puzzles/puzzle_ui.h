#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

class TangramPicture;

// One slot of the silhouette, placed and turned where its piece belongs. After every drop and
// turn it asks whether the piece nearest to it is the right shape at the right angle.
class SolutionTangramPieceUi : public engine::Component {
public:
    TangramShape shape = TangramShape::SmallTriangle;
    // Squared distance (not distance) between the centres that still counts: about 26.5 units.
    float maxCorrectDistance = 700;
    // Whole degrees of difference that still count.
    float rotationErrorTolerance = 25;
    bool solved = false;
    bool debug_colorDebug = false;
    engine::Handle<TangramPicture> debugImage;
    float debug_rotationDiff = 0;
    float debug_closestDistance = 1000;
    float debug_otherRotation = 0;
    float debug_solutionRotation = 0;
    bool debug_closestShapeMatch = false;
    // Shapes that look the same turned half round (or, for the square, a quarter round).
    bool allow180degreeRotation = false;
    bool allow90degreeRotation = false;

    engine::Handle<engine::Widget> widget;

    glm::vec2 Position() const;
    float Angle() const;
    bool CheckSolved();

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

// The silhouette on the board: its slots, and how many were right at the last test.
class SolutionTangramUi : public SceneSingleton<SolutionTangramUi> {
public:
    std::vector<engine::Handle<SolutionTangramPieceUi>> solutionPieces;
    std::int32_t correctCount = 0;

    std::string slotTemplate = "SolutionTangramPieceUi";

    // Tests every slot and shows the count on the board.
    void CheckAllPieces();
    // Lays the slots of a puzzle out, replacing the ones there were.
    void Lay(const PuzzleData& data);
    const PuzzleData* Laid() const { return laid_; }

    void Start() override;

private:
    void PaySolved(const PuzzleData& puzzle);
    const PuzzleData* laid_ = nullptr;
};

// The tangram board: the silhouette on a slate, the tray of pieces, the progress line.
class PuzzleUi : public SceneSingleton<PuzzleUi> {
public:
    bool inPuzzleMode = false;
    engine::Handle<engine::FadeGroup> uiGroup;
    engine::Handle<engine::Label> debugCorrectText;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Label> trayName;

    // Brings the pieces onto the board and lays out this puzzle's silhouette.
    static void LoadPuzzle(const PuzzleData& data);
    static void SetVisibility(bool visible);
    // Puts the pieces back in the viewer and fades the board out.
    static void Close();
    static void UpdateProgress(std::int32_t correct);
    // While the board is open: which of the open stone's pieces lie on its board and where,
    // and which went back to the tray.
    static void NoteBoardPlaces(engine::Scene& scene);

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void TearDown() override;

private:
    void Cheer(std::int32_t correct);
    void UpdateTrayName();
    // The count shown, to cheer when it grows.
    std::int32_t shown_ = 0;
    bool quiet_ = false;
    engine::Connection onClose_;
};

}  // namespace quorrin
