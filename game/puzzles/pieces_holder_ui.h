#pragma once
#include "engine/core/object.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The parent of every draggable tangram piece. It sits in the piece viewer, and moves onto the
// board while the board is open, taking the pieces with it exactly where they are on screen.
class PiecesHolderUi : public SceneSingleton<PiecesHolderUi> {
public:
    // Moves the holder (object and widgets) under another interface object, keeping its place.
    static void Reparent(engine::Object& targetParent);
    // Removes the rotation handle, wherever it is.
    static void DeleteAllRotators();
};

}  // namespace quorrin
