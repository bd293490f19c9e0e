/*
 * Builds the tangram pieces and stones that stand in the world and runs what happens when someone
 * reaches them. The helpers at the top cut meshes from the same outlines the interface uses, and
 * each Build puts colliders, meshes and lights together before adding the component that runs
 * them. A piece is collected as soon as a collector enters its trigger, and then destroys itself.
 * A stone's trigger only notes that the player is there; Update opens the board after a pause,
 * while a tap opens it directly. Whether a stone glows is read from PieceInventory in every
 * Update.
 */
#include "game/puzzles/world_puzzles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/player_controller.h"
#include "game/core/companion_roster.h"
#include "game/core/layers.h"
#include "game/core/palette.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/puzzles/piece_inventory.h"
#include "game/puzzles/puzzle_catalog.h"
#include "game/puzzles/puzzle_ui.h"
#include "game/puzzles/tangram_shape.h"
#include "game/ui/notifications.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

namespace {

// A piece of 180 interface units is this many metres across in the world.
constexpr float kMetresPerPieceUnit = 1.f / 85.f;
// Shared by the trigger's centre and the middle of the model's bobbing, so the two stay together.
constexpr float kHoverHeight = 1.2f;
// Pieces lean back towards the sky so they show their face to a camera looking down.
constexpr float kLean = -50;
using palette::kSandstone;
constexpr glm::vec4 kSandstoneDark{0.72f, 0.55f, 0.37f, 1};
constexpr glm::vec4 kInlay{0.36f, 0.22f, 0.13f, 1};
constexpr glm::vec3 kSolvedLight{0.45f, 0.95f, 0.85f};

// A flat shape cut from a polygon in the xy plane, `thickness` deep along z.
engine::MeshPtr Extrude(const std::vector<glm::vec2>& outline, float thickness, glm::vec4 colour) {
    auto mesh = std::make_shared<engine::Mesh>();
    auto vertex = [&](glm::vec2 p, float z) {
        engine::Vertex v;
        v.position = {p.x, p.y, z};
        v.color = colour;
        return v;
    };
    const float front = thickness / 2, back = -thickness / 2;
    // Both faces are fans from the first corner, which needs a convex outline; four corners give
    // two triangles a face. The back runs the other way round so that it faces outwards too.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        mesh->AddTriangle(vertex(outline[0], front), vertex(outline[i], front), vertex(outline[i + 1], front));
        mesh->AddTriangle(vertex(outline[0], back), vertex(outline[i + 1], back), vertex(outline[i], back));
    }
    // One wall of two triangles for each edge; the modulo joins the last corner to the first. With
    // a counter-clockwise outline the walls face outwards.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        mesh->AddTriangle(vertex(a, back), vertex(b, back), vertex(b, front));
        mesh->AddTriangle(vertex(a, back), vertex(b, front), vertex(a, front));
    }
    // The vertices above were given no normals; flat ones keep the cut edges sharp.
    mesh->FlattenNormals();
    return mesh;
}

std::vector<glm::vec2> Outline(TangramShape shape, glm::vec2 size) {
    std::vector<glm::vec2> points;
    // The outline runs from -0.5 to 0.5, so the product is centred on zero and `size` across: with
    // size (2, 1) the corner (-0.5, 0.5) lands on (-1, 0.5).
    for (glm::vec2 p : TangramOutline(shape)) points.push_back(p * size);
    return points;
}

glm::vec2 Turned(glm::vec2 p, float degrees) {
    float a = glm::radians(degrees);
    // Counter-clockwise about the origin: (1, 0) turned by 90 becomes (0, 1). Slots must therefore
    // be turned before their position is added.
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// The silhouette as dark tiles, lying flat (in xz, its up along -z) within `fit` metres.
engine::MeshPtr Inlay(const PuzzleObjects& objects, float fit) {
    // The bounds start inside out, so the first point sets both. All tiles are gathered before any
    // is scaled, since the scale depends on the whole silhouette.
    glm::vec2 low(1e9f), high(-1e9f);
    std::vector<std::vector<glm::vec2>> tiles;
    for (const auto& slot : objects.slots) {
        std::vector<glm::vec2> tile;
        for (glm::vec2 p : Outline(slot.shape, slot.size)) tile.push_back(slot.position + Turned(p, slot.rotation));
        for (glm::vec2 p : tile) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        tiles.push_back(std::move(tile));
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    // The longer side decides, so proportions hold: 400 by 300 units with a `fit` of 2.3 becomes
    // 2.3 by 1.725 metres. The 1 keeps the divisor positive; without slots the spans are negative
    // and an empty mesh comes out.
    const float scale = fit / std::max({high.x - low.x, high.y - low.y, 1.f});
    engine::MeshBuilder builder;
    for (auto& tile : tiles) {
        // Draws the whole silhouette in a little, so 2.3 metres become about 2.23.
        for (glm::vec2& p : tile) p = (p - middle) * scale * 0.97f;
        // The quarter turn about x brings the front face up and the outline's up to -z.
        builder.Add(Extrude(tile, 0.04f, kInlay), glm::vec3(0), {-90, 0, 0});
    }
    return builder.Build();
}

std::shared_ptr<engine::Material> Lit(glm::vec4 emission = glm::vec4(0)) {
    // The base is white because the meshes carry their colours in their vertices.
    auto material = std::make_shared<engine::Material>(glm::vec4(1));
    material->emission = emission;
    return material;
}

// A part made of light (a pool on the sand, a shaft above): unlit, blended, casting no shadow.
void AddLight(engine::Scene& scene, engine::Object& parent, const std::string& name, float height, engine::MeshPtr mesh,
              glm::vec4 colour, engine::BlendMode blend) {
    auto material = std::make_shared<engine::Material>(colour);
    material->blend = blend;
    material->lit = false;
    // Being a child, the light moves with its parent and is switched on and off with it.
    auto& part = scene.CreateObject(name, &parent);
    part.GetTransform().localPosition = {0, height, 0};
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), material).castShadows = false;
}

}  // namespace

// ---- collecting ----

bool PuzzlePickup::IsCollector(const engine::Object& body) {
    // Climbs the parents, so a collider on a child object counts as its owner.
    for (const engine::Object* o = &body; o; o = o->Parent())
        if (o->Name() == "Player" || o->GetComponent<CompanionRoster>()) return true;
    return false;
}

void PuzzlePickup::OnTriggerEnter(engine::Object& other) {
    if (IsCollector(other)) PickupObject();
}

// ---- a piece ----

void MysteryPiece::PickupObject() {
    if (collected_ || !data) return;
    // Set before anything else, so a second touch before the object is gone returns above. Destroy
    // comes last, as the sparkles still need the object's position.
    collected_ = true;
    // A card in the corner, as any find: a walk through the sand is never stopped by one.
    ItemNotificationHolderUi::Card(data->sprite, data->pieceName + " piece");
    AudioCreator::CreateTemporarySound(AudioCreator::References().itemFound, 0.6f);
    PieceInventory::AddPiece(*data);
    ParticleCreator::HugeSparkles(GetObject().GetTransform().Position() + glm::vec3(0, 1, 0));
    GetScene().Destroy(GetObject());
}

void MysteryPiece::CollectedBefore() {
    // The flag stops a touch from collecting the piece again before it is gone.
    collected_ = true;
    GetScene().Destroy(GetObject());
}

void MysteryPiece::Update() {
    if (!visual) return;
    // The pose is worked out afresh from the game clock, so no error builds up. At 60 degrees a
    // second a full turn takes 6 seconds.
    const float t = static_cast<float>(GetScene().Time().game.time);
    auto& transform = visual->GetTransform();
    // It turns in its own plane, so it never shows only its thin edge.
    transform.SetLocalEulerAngles({kLean, 0, std::fmod(t * RotSpeed, 360.f)});
    // Swings between 1.05 and 1.35 metres, about once in 2.9 seconds. Only the model moves; the
    // trigger on the parent stays still.
    transform.localPosition.y = kHoverHeight + 0.15f * std::sin(t * 2.2f);
}

engine::Object& MysteryPiece::Build(engine::Scene& scene, const MysteryPieceData& data, glm::vec3 position) {
    auto& object = scene.CreateObject(data.pieceName);
    object.layer = PickupLayer;
    object.GetTransform().localPosition = position;
    auto& trigger = object.AddComponent<engine::SphereCollider>(1.3f);
    trigger.SetTrigger(true);
    trigger.SetCenter({0, kHoverHeight, 0});

    // The same relative size as the interface piece, turned into metres: 170 units come to 2.
    const glm::vec2 size =
        glm::vec2(data.relativeWidth, data.relativeHeight) * PuzzleCatalog::kPieceUnit * kMetresPerPieceUnit;
    auto& visual = scene.CreateObject("PieceModel", &object);
    visual.GetTransform().localPosition = {0, kHoverHeight, 0};
    visual.GetTransform().SetLocalEulerAngles({kLean, 0, 0});
    // A quarter of its own colour is given off as light, so the piece keeps its hue in shadow.
    visual.AddComponent<engine::MeshRenderer>(Extrude(Outline(data.shape, size), 0.16f, data.colour),
                                              Lit(glm::vec4(glm::vec3(data.colour) * 0.25f, 0)));

    // A warm pool of light on the sand and a faint shaft above it: a piece is seen from afar.
    const glm::vec3 light = glm::mix(glm::vec3(data.colour), glm::vec3(1, 0.95f, 0.75f), 0.5f);
    AddLight(scene, object, "PieceGlow", 0.03f, engine::Shapes::Cylinder(1.1f, 0.02f, 20), glm::vec4(light, 0.55f),
             engine::BlendMode::Alpha);
    // The shaft's strength lies in its colour, cut to a tenth. It is raised by half its 5 metres
    // so that it stands on the sand.
    AddLight(scene, object, "PieceShaft", 2.5f, engine::Shapes::Cylinder(0.1f, 5.f, 8), glm::vec4(light * 0.1f, 1),
             engine::BlendMode::Additive);

    auto& piece = object.AddComponent<MysteryPiece>();
    // Only the address is kept, so the catalogue entry must outlive the object.
    piece.data = &data;
    piece.visual = &visual;
    return object;
}

// ---- a stone ----

void WorldPuzzle::ActivatePuzzle() {
    if (!data || PuzzleUi::Instance().inPuzzleMode) return;
    // Loaded before it is shown, so the board never appears with the previous puzzle.
    PuzzleUi::LoadPuzzle(*data);
    PuzzleUi::SetVisibility(true);
}

bool WorldPuzzle::IsPlayer(const engine::Object& body) {
    for (const engine::Object* o = &body; o; o = o->Parent())
        if (o->Name() == "Player") return true;
    return false;
}

void WorldPuzzle::OnTriggerEnter(engine::Object& other) {
    // A further player volume coming in while the player is already here must not restart the
    // timer or arm the stone again.
    if (!IsPlayer(other) || playerBeside_) return;
    playerBeside_ = true;
    armed_ = true;
    stillFor_ = 0;
}

void WorldPuzzle::OnTriggerExit(engine::Object& other) {
    // `armed_` may stay set, because Update needs both flags and the next entry sets it anyway.
    if (IsPlayer(other)) playerBeside_ = false;
}

// A solved stone glows; the moment it is solved it sparkles too.
void WorldPuzzle::ShowSolved() {
    const bool solved = data && PieceInventory::IsSolved(*data);
    // Goes on only when the state changes, so sparkles come once and not in every frame. A puzzle
    // that is no longer solved loses its glow here too.
    if (solved == shownSolved_) return;
    if (solved && !firstLook_) ParticleCreator::HugeSparkles(GetTransform().Position() + glm::vec3(0, 1.5f, 0));
    shownSolved_ = solved;
    if (solvedGlow) solvedGlow->SetActive(solved);
}

// The player came up and stopped, on foot: that is asking to look at the stone.
void WorldPuzzle::Update() {
    ShowSolved();
    // Cleared only after ShowSolved has run once, or stones solved in an earlier run would sparkle
    // at the start.
    firstLook_ = false;
    if (!playerBeside_ || !armed_) return;
    const PlayerController& player = PlayerController::Instance();
    if (player.moving || player.state != PlayerController::State::Idle) {
        // The pause has to be unbroken: any step or action starts the count again.
        stillFor_ = 0;
        return;
    }
    stillFor_ += GetScene().Time().game.deltaTime;
    if (stillFor_ < StopSeconds) return;
    // Disarmed before opening, so closing the board while still standing there doesn't open it
    // again.
    armed_ = false;
    ActivatePuzzle();
}

void PuzzleStoneTap::Clicked() {
    if (!stone) return;
    const glm::vec3 d = PlayerController::Position() - stone->GetTransform().Position();
    // Measured flat, ignoring height: 3 and 4 metres off is 5 and opens, 5 and 4 is about 6.4 and
    // gets the message. Exactly 6 still opens.
    if (glm::length(glm::vec2(d.x, d.z)) > Reach) {
        UiFactory::CreateTemporaryText("Come closer", 2);
        return;
    }
    stone->ActivatePuzzle();
}

engine::Object& WorldPuzzle::Build(engine::Scene& scene, const PuzzleData& data, glm::vec3 position, float turn) {
    auto& object = scene.CreateObject(data.puzzleName);
    // A solid the walking map must know: routes that ran through it left walkers (a player led by
    // a path, Tobbins following one) pressed against its side.
    object.layer = ObstacleLayer;
    object.GetTransform().localPosition = position;
    object.GetTransform().SetLocalEulerAngles({0, turn, 0});
    // Reaches 2.8 metres, well past the solid box's half width of 1.3, so the player is noticed
    // before being stopped by the stone.
    auto& trigger = object.AddComponent<engine::SphereCollider>(2.8f);
    trigger.SetTrigger(true);
    trigger.SetCenter({0, 1, 0});
    object.AddComponent<engine::BoxCollider>(glm::vec3(2.6f, 1.6f, 1.8f)).SetCenter({0, 0.8f, 0});

    // Boxes are placed by their centres: the base fills 0 to 0.24 and the body 0.23 to 1.33,
    // overlapping by a centimetre so that no gap shows.
    auto stone = engine::MeshBuilder()
                     .Add(engine::Shapes::Box({3.0f, 0.24f, 2.3f}, kSandstoneDark), {0, 0.12f, 0})
                     .Add(engine::Shapes::Box({2.0f, 1.1f, 1.3f}, kSandstone), {0, 0.78f, 0})
                     .Add(engine::Shapes::Box({0.32f, 1.1f, 0.32f}, kSandstoneDark), {-0.95f, 0.78f, 0.6f})
                     .Add(engine::Shapes::Box({0.32f, 1.1f, 0.32f}, kSandstoneDark), {0.95f, 0.78f, 0.6f})
                     .Build();
    object.AddComponent<engine::MeshRenderer>(stone, Lit());

    // The top leans towards whoever walks up, showing the silhouette to solve.
    auto& top = scene.CreateObject("StoneTop", &object);
    top.GetTransform().localPosition = {0, 1.45f, 0};
    // Tips the face towards local +z, the side where the posts stand; `turn` decides where that
    // side looks.
    top.GetTransform().SetLocalEulerAngles({30, 0, 0});
    // Each layer ends above the one below, or they would flicker: the slab at 0.11, the dark plate
    // at 0.125, the inlay at 0.15.
    auto slab = engine::MeshBuilder()
                    .Add(engine::Shapes::Box({2.9f, 0.22f, 2.1f}, kSandstone))
                    .Add(engine::Shapes::Box({2.6f, 0.02f, 1.8f}, kSandstoneDark), {0, 0.115f, 0})
                    .Add(Inlay(data.puzzleObjects, 2.3f), {0, 0.13f, 0})
                    .Build();
    top.AddComponent<engine::MeshRenderer>(slab, Lit());

    // Solved, the inlay shines and a pool of light lies round the stone.
    auto& glow = scene.CreateObject("SolvedGlow", &object);
    auto shine = std::make_shared<engine::Material>(glm::vec4(kSolvedLight, 1));
    shine->emission = glm::vec4(kSolvedLight * 0.9f, 0);
    auto& inlayGlow = scene.CreateObject("SolvedInlay", &glow);
    inlayGlow.GetTransform().localPosition = {0, 1.45f, 0};
    inlayGlow.GetTransform().SetLocalEulerAngles({30, 0, 0});
    inlayGlow.AddComponent<engine::MeshRenderer>(Inlay(data.puzzleObjects, 2.3f), shine).castShadows = false;
    inlayGlow.GetTransform().localPosition += glm::vec3(0, 0.14f, 0);
    AddLight(scene, glow, "SolvedPool", 0.03f, engine::Shapes::Cylinder(3.2f, 0.02f, 28), glm::vec4(kSolvedLight, 0.45f),
             engine::BlendMode::Alpha);
    AddLight(scene, glow, "SolvedBeam", 5, engine::Shapes::Cylinder(0.5f, 10.f, 12), glm::vec4(kSolvedLight * 0.16f, 1),
             engine::BlendMode::Additive);
    // Must match `shownSolved_`, which starts false: ShowSolved acts only on a difference and
    // would never put out a glow left on here.
    glow.SetActive(false);

    auto& puzzle = object.AddComponent<WorldPuzzle>();
    puzzle.data = &data;
    puzzle.solvedGlow = &glow;
    // The tap calls the same ActivatePuzzle but skips `armed_`, so it can reopen the board without
    // the player walking off first.
    object.AddComponent<PuzzleStoneTap>().stone = &puzzle;
    return object;
}

}  // namespace quorrin
