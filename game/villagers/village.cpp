/*
 * Turns the authored villager data into scene objects, and paints their portraits into the
 * interface's icon atlas. Each villager becomes one root object carrying the collider, animator
 * and conversation component, with the visible figure built beneath it. The instructor takes a
 * branch of its own that adds a marker, a trigger and a board. Portraits are a separate step that
 * needs only the villager list and a scene with an interface.
 */
#include "game/villagers/village.h"

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/core/layers.h"
#include "game/villagers/mission_instructor.h"
#include "game/ui/notifications.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/world_labels.h"

namespace quorrin {

namespace {
// The instructor waves at a player who walks this close.
constexpr float kWaveRadius = 4.f;
// Both sizes carry the figure's scale, so the collider follows if that changes: at 1.2 the radius
// is 0.54 and the height 2.34, before the look's own width and height.
constexpr float kFigureRadius = 0.45f * VillagerFigure::Scale;
constexpr float kFigureHeight = 1.95f * VillagerFigure::Scale;

engine::Object& NoticeBoard(engine::Scene& scene, const glm::vec3& at) {
    const glm::vec4 wood{0.6f, 0.42f, 0.26f, 1};
    const glm::vec4 paper{0.98f, 0.93f, 0.8f, 1};
    engine::MeshBuilder b;
    b.Add(engine::Shapes::Box({0.14f, 1.7f, 0.14f}, wood), {-0.6f, 0.85f, 0});
    b.Add(engine::Shapes::Box({0.14f, 1.7f, 0.14f}, wood), {0.6f, 0.85f, 0});
    b.Add(engine::Shapes::Box({1.5f, 0.9f, 0.1f}, {0.72f, 0.52f, 0.32f, 1}), {0, 1.35f, 0});
    b.Add(engine::Shapes::Box({1.7f, 0.12f, 0.24f}, {0.74f, 0.45f, 0.3f, 1}), {0, 1.86f, 0});
    const glm::vec3 notes[] = {{-0.42f, 1.45f, 0}, {0.0f, 1.32f, 0}, {0.42f, 1.48f, 0}};
    // The notes hang at -8, 0 and 8 degrees. The board is 0.1 thick, so its front face lies at z
    // -0.05; a note 0.02 thick centred at -0.06 sits flush against it.
    for (int i = 0; i < 3; ++i)
        b.Add(engine::Shapes::Box({0.34f, 0.44f, 0.02f}, paper), notes[i] + glm::vec3(0, 0, -0.06f), {0, 0, -8.f + 8.f * i});
    auto& board = scene.CreateObject("JobNoticeBoard");
    // A solid the walking map must know, or routes past the well run into it.
    board.layer = ObstacleLayer;
    board.GetTransform().localPosition = at;
    board.GetTransform().SetLocalEulerAngles({0, 200, 0});
    board.AddComponent<engine::MeshRenderer>(b.Build(), std::make_shared<engine::Material>(glm::vec4(1.f)));
    // The centre is half of the 1.9 height, which puts the bottom of the box on the ground.
    board.AddComponent<engine::BoxCollider>(glm::vec3(1.7f, 1.9f, 0.3f)).SetCenter({0, 0.95f, 0});
    return board;
}

// The pulsing notice over the instructor's head, among the world labels.
WorldNotificationUi* Notice(engine::Scene& scene, engine::Object& owner) {
    // Without a holder for world labels there is no marker, and the instructor's notification
    // stays null.
    if (!WorldUi::Holder()) return nullptr;
    using namespace UiStyle;
    auto& marker = WorldUi::Holder()->Add<engine::Widget>("JobNotice");
    marker.SetAnchor({0, 0});
    marker.SetSize({48, 48});
    auto& rim = Icon(marker, "Rim", "circle", 48);
    rim.color = kEdge;
    rim.raycastTarget = false;
    auto& fill = Icon(marker, "Fill", "circle", 40);
    fill.color = kSun;
    fill.raycastTarget = false;
    auto& mark = Text(marker, "Mark", "!", 30, kInk);
    mark.Stretch();
    mark.bold = true;
    auto& object = scene.CreateObject("JobNotice", &owner);
    object.AddComponent<UiElement>(marker);
    return &object.AddComponent<WorldNotificationUi>(marker);
}

void Place(engine::Scene& scene, const VillagerData& data, const DialogueScene* dialogue, int index) {
    auto& root = scene.CreateObject(data.id);
    root.layer = CharacterLayer;
    root.GetTransform().localPosition = data.position;
    // At rest the figure's forward (-z) looks back along +z, towards the village camera.
    root.GetTransform().SetLocalEulerAngles({0, 180, 0});
    VillagerFigure::Build(scene, root, data.look);
    // The capsule grows with the look: a villager of height 0.5 gets one 1.17 tall. Raising the
    // centre by half that height keeps its foot at the root's origin, where the figure stands.
    auto& body = root.AddComponent<engine::CapsuleCollider>(kFigureRadius * data.look.width, kFigureHeight * data.look.height);
    body.SetCenter({0, kFigureHeight * data.look.height / 2, 0});

    auto& animator = root.AddComponent<engine::Animator>();
    animator.root = &root;
    // The phase comes from the villager's place in the list (0, 0.37, 0.74 and so on), so
    // neighbours do not bob in step.
    VillagerAnimation::AddClips(animator, data.idle, 0.37f * static_cast<float>(index));
    root.AddComponent<VillagerAnimation>(data.idle);

    Npc* npc = nullptr;
    if (data.instructor) {
        auto& instructor = root.AddComponent<MissionInstructor>();
        instructor.anim = &animator;
        instructor.notification = Notice(scene, root);
        root.AddComponent<engine::SphereCollider>(kWaveRadius).SetTrigger(true);
        // The offset is in world axes and the board has no parent, so it does not turn or move
        // with the instructor.
        NoticeBoard(scene, data.position + glm::vec3(1.6f, 0, -0.9f));
        npc = &instructor;
    } else {
        npc = &root.AddComponent<Npc>();
    }
    // This pointer does not own the dialogue, so the loaded content must outlive the villager.
    npc->dialogue = dialogue;
    npc->preventSpinning = data.preventSpinning;
}
}  // namespace

void Village::RegisterPortraits(engine::Scene& scene, const std::vector<std::shared_ptr<VillagerData>>& villagers) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return;
    // Pictures already in the atlas are skipped, which makes repeated calls harmless. The key
    // comes from the id alone, so a changed look under the same id keeps its old picture.
    for (const auto& villager : villagers)
        if (!ui->Icons().Has(villager->PortraitIcon()))
            ui->Icons().Register(villager->PortraitIcon(), VillagerFigure::Portrait(villager->look));
}

void Village::Build(engine::Scene& scene, const QuestContent& content) {
    int index = 0;
    for (const auto& villager : content.villagers) Place(scene, *villager, content.FindDialogue(villager->dialogueId), index++);
}

}  // namespace quorrin
