/*
 * Places the score board in the scene: two posts and a panel merged into one mesh, a box collider,
 * and the ScoreBoard component that supplies the behaviour.
 */
#include "game/score_board/install.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/world_layout.h"
#include "game/score_board/score_board.h"

namespace quorrin::score_board {

void Install(Installer& installer) {
    const WorldLayout world = WorldLayout::Read(installer.Data("world.json"));
    const glm::vec4 wood{0.6f, 0.42f, 0.26f, 1.f};
    // Part positions are relative to the board's own origin, so moving or turning the object
    // carries the posts and the panel along.
    auto mesh = engine::MeshBuilder()
                    .Add(engine::Shapes::Box({0.18f, 1.6f, 0.18f}, wood), {-0.9f, 0.8f, 0})
                    .Add(engine::Shapes::Box({0.18f, 1.6f, 0.18f}, wood), {0.9f, 0.8f, 0})
                    .Add(engine::Shapes::Box({2.2f, 1.1f, 0.14f}, {0.75f, 0.55f, 0.34f, 1.f}), {0, 1.7f, 0})
                    .Build();
    auto& board = installer.Scene().CreateObject("ScoreBoard");
    board.GetTransform().localPosition = world.well + glm::vec3(3.5f, 0.f, 3.f);
    board.GetTransform().SetLocalEulerAngles({0, -30, 0});
    board.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(glm::vec4(1.f)));
    // The centre is raised by half the 2.4 height, so the box rises from the board's base instead
    // of straddling it.
    board.AddComponent<engine::BoxCollider>(glm::vec3(2.4f, 2.4f, 0.4f)).SetCenter({0, 1.2f, 0});
    board.AddComponent<ScoreBoard>();
}

}  // namespace quorrin::score_board
