#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/tappable.h"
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

// A tangram stone: an old sandstone table with a silhouette inlaid in its top. It opens the board
// with its puzzle only on purpose: the player walks up and stops beside it (on foot), or taps it.
// Brushing past, riding past or a companion wandering by opens nothing. It stays, and opens the
// board again the next time the player comes and stops.
class WorldPuzzle : public PuzzlePickup {
public:
    static constexpr float StopSeconds = 0.4f;  // standing still this long beside it opens it

    const PuzzleData* data = nullptr;
    // Shown while its puzzle is solved.
    engine::Handle<engine::Object> solvedGlow;

    void PickupObject() override { ActivatePuzzle(); }
    void ActivatePuzzle();

    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, const PuzzleData& data, glm::vec3 position, float turn);

private:
    static bool IsPlayer(const engine::Object& body);
    void ShowSolved();
    bool playerBeside_ = false;
    bool shownSolved_ = false;
    bool firstLook_ = true;  // a stone solved in an earlier run glows without sparkles
    bool armed_ = false;     // opens once per visit: walking off and back arms it again
    float stillFor_ = 0;
};

// A tap on a tangram stone opens its board, from close by.
class PuzzleStoneTap : public Tappable {
public:
    static constexpr float Reach = 6;
    engine::Handle<WorldPuzzle> stone;
    void Clicked() override;
};

}  // namespace quorrin
