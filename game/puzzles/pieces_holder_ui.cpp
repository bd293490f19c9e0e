/*
 * Moves the shared holder of draggable pieces between interface parents, its object and root
 * widget together, and clears away rotation handles.
 */
#include "game/puzzles/pieces_holder_ui.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/puzzles/tangram_piece_ui.h"
#include "game/ui/ui_element.h"

namespace quorrin {

void PiecesHolderUi::Reparent(engine::Object& targetParent) {
    auto& holder = Instance().GetObject();
    engine::DevLog("Reparented pieces to ", targetParent.Name());
    holder.SetParent(&targetParent, true);
    if (auto* element = holder.GetComponent<UiElement>(); element && element->Root())
        element->Root()->SetParent(UiElement::WidgetParentOf(holder.GetScene(), &targetParent), true);
}

void PiecesHolderUi::DeleteAllRotators() {
    // The viewer calls this whenever it closes, so having no current scene simply means there are
    // no handles to look for.
    if (!GameScene::HasCurrent()) return;
    for (auto* rotator : GameScene::Current().FindComponents<TangramRotator>())
        UiElement::DestroyScreen(rotator->GetObject());
}

}  // namespace quorrin
