/*
 * Runs the touch command by calling PickupObject on a pickup with the given name, without the
 * collector test that OnTriggerEnter makes.
 */
#include "game/puzzles/touch_command.h"

#include <stdexcept>

#include "game/core/game_scene.h"
#include "game/puzzles/world_puzzles.h"

namespace quorrin {

namespace {

// A name may come in double quotes, as names with blanks do in the other commands.
std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

void TouchCommand(const std::string& arguments) {
    const std::string name = Unquoted(arguments);
    // Catches a pair of quotes with nothing between them as well as a missing argument.
    if (name.empty()) throw std::runtime_error("touch needs the name of a tangram piece or stone");
    auto& scene = GameScene::Current();
    for (auto* pickup : scene.FindComponents<PuzzlePickup>()) {
        if (pickup->GetObject().Name() != name) continue;
        auto* piece = dynamic_cast<MysteryPiece*>(pickup);
        // A collected piece is passed over and the search goes on, so another pickup with its name
        // can still be touched.
        if (piece && piece->IsCollected()) continue;
        pickup->PickupObject();
        return;
    }
    throw std::runtime_error("no tangram piece or stone named '" + name + "' lies in the world");
}

}  // namespace quorrin
