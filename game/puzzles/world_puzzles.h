#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/puzzles/puzzle_data.h"

namespace quorrin {

// Something in the world that the player, or a companion walking with the player, collects by
// walking into its trigger volume.
class PuzzlePickup : public engine::Component {
public:
    virtual void PickupObject() = 0;
    // The player's object (named "Player") or a companion, or any volume riding on one.
    static bool IsCollector(const engine::Object& body);
    void OnTriggerEnter(engine::Object& other) override;
};

// A tangram piece lying in the sand, turning slowly above a soft glow.
class MysteryPiece : public PuzzlePickup {
public:
    static constexpr float RotSpeed = 60;  // degrees a second of game time

    const MysteryPieceData* data = nullptr;
    engine::Handle<engine::Object> visual;

    void PickupObject() override;
    bool IsCollected() const { return collected_; }
    // Found in an earlier run: it leaves the sand without a popup or sparkles.
    void CollectedBefore();
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, const MysteryPieceData& data, glm::vec3 position);

private:
    // The player and a companion touching it in the same step collect it once.
    bool collected_ = false;
};

// A tangram stone: an old sandstone table with a silhouette inlaid in its top. Walking up to it
// opens the board with its puzzle; it stays, and opens the board again next time.
class WorldPuzzle : public PuzzlePickup {
public:
    const PuzzleData* data = nullptr;

    void PickupObject() override { ActivatePuzzle(); }
    void ActivatePuzzle();

    static engine::Object& Build(engine::Scene& scene, const PuzzleData& data, glm::vec3 position, float turn);
};

}  // namespace quorrin
