/*
 * Shows the companion count as a label floating over the board. Start creates the label and
 * connects the events that call Show to rewrite its text, while LateUpdate moves it to follow the
 * board on screen. Without a UI system no label is made, and the other methods test for that.
 */
#include "game/score_board/score_board.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/companions/companion_roster.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_factory.h"
#include "game/ui/world_labels.h"

namespace quorrin {

namespace {
// The board's text floats this far above its object.
constexpr float kTextHeight = 2.6f;
}

void ScoreBoard::Refresh() {
    // May be called with no scene running, and then does nothing.
    if (!GameScene::HasCurrent()) return;
    for (auto* board : GameScene::Current().FindComponents<ScoreBoard>()) board->Show();
}

void ScoreBoard::Start() {
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) {
        // Under the world labels' holder, so it hides with them behind the title.
        engine::Widget* holder = WorldUi::Exists() ? WorldUi::Holder() : nullptr;
        auto& label = (holder ? *holder : ui->Root()).Add<engine::Label>("ScoreText");
        label.fontSize = 30;
        label.bold = true;
        label.align = engine::HorizontalAlign::Center;
        label.color = {1.f, 0.96f, 0.86f, 1.f};
        label.SetSize({120, 40});
        // Hidden until LateUpdate has found it a place on the screen.
        label.SetActive(false);
        scoreText = &label;
    }
    onStart_ = GameManager::Instance().onStart.Connect([] { Refresh(); });
    onRosterChange_ = CompanionRoster::onCountChange.Connect([this] { Show(); });
    Show();
}

void ScoreBoard::Show() {
    if (scoreText) scoreText->SetText(std::to_string(CompanionRoster::Count()));
}

void ScoreBoard::LateUpdate() {
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (!ui || !scoreText) return;
    glm::vec3 above = GetTransform().Position() + glm::vec3(0, kTextHeight, 0);
    // The result of the placement also decides whether the label is visible in this frame.
    scoreText->SetActive(ui->PlaceAtWorldPoint(*scoreText, above));
}

void ScoreBoard::OnDestroy() {
    // The label hangs under the UI tree, not under the board, so it has to be removed separately.
    if (scoreText) scoreText->Destroy();
}

void ScoreBoard::Clicked() { UiFactory::ProgressBoard(); }

}  // namespace quorrin
