/*
 * Shows the companion count on a small plate that floats above the board. Start builds the plate
 * and subscribes to the events that renew the number, Show writes the text, and LateUpdate moves
 * the plate each frame. Without a UI system no plate is built, and the other methods skip their
 * work on it.
 */
#include "game/score_board/score_board.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/core/companion_roster.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/world_labels.h"

namespace quorrin {

namespace {
// The board's text floats this far above its object.
constexpr float kTextHeight = 2.6f;
}

void ScoreBoard::Refresh() {
    if (!GameScene::HasCurrent()) return;
    for (auto* board : GameScene::Current().FindComponents<ScoreBoard>()) board->Show();
}

void ScoreBoard::Start() {
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) {
        // Under the world labels' holder, so it hides with them behind the title.
        engine::Widget* holder = WorldUi::Holder();
        auto& plate = (holder ? *holder : ui->Root()).Add<engine::Image>("ScorePlate");
        plate.color = {0.30f, 0.17f, 0.08f, 0.92f};
        plate.cornerRadius = 20;
        plate.raycastTarget = false;
        plate.SetSize({84, 48});
        // Hidden until LateUpdate has first placed it, so it does not show at an unplaced
        // position.
        plate.SetActive(false);
        auto& label = plate.Add<engine::Label>("ScoreText");
        label.fontSize = 30;
        label.bold = true;
        label.align = engine::HorizontalAlign::Center;
        label.color = UiStyle::kCream;
        label.Stretch(4);
        label.autoSize = true;
        label.wordWrap = false;
        scorePlate = &plate;
        scoreText = &label;
    }
    onStart_ = GameManager::Instance().onStart.Connect([] { Refresh(); });
    // The callback captures this board, so it must not run after the board is gone; the connection
    // is kept in a member.
    onRosterChange_ = CompanionRoster::onCountChange.Connect([this] { Show(); });
    // The events report only later changes, so the present count is written once here.
    Show();
}

void ScoreBoard::Show() {
    if (scoreText) scoreText->SetText(std::to_string(CompanionRoster::Count()));
}

void ScoreBoard::LateUpdate() {
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (!ui || !scorePlate) return;
    glm::vec3 above = GetTransform().Position() + glm::vec3(0, kTextHeight, 0);
    scorePlate->SetActive(ui->PlaceAtWorldPoint(*scorePlate, above));
}

void ScoreBoard::OnDestroy() {
    // The plate hangs under the labels' holder or the UI root, not under the board, so it is
    // removed explicitly.
    if (scorePlate) scorePlate->Destroy();
}

void ScoreBoard::Clicked() { UiFactory::ProgressBoard(); }

}  // namespace quorrin
