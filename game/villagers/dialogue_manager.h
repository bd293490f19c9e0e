#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"
#include "game/villagers/dialogue.h"

namespace quorrin {

// Runs the one dialogue box at the bottom of the screen: a speaker's picture and name and one
// line at a time. A click, a tap or Space moves on; after the last line the box closes and
// whoever waits for the end is told. While it is open game time stands still, the player stays
// put and world taps go to the box.
class DialogueManager : public SceneSingleton<DialogueManager> {
public:
    static constexpr float AnimDuration = 0.1f;
    static constexpr float AnimBreatheDuration = 1.f;

    // Raised once when a dialogue ends; its listeners are dropped after each raise.
    engine::Event<> dialogueFinished;
    const DialogueScene* dialogueScene = nullptr;
    const DialogueSegment* currentDialogueSegment = nullptr;
    std::string currentTranslatedDialogueText;
    engine::Handle<engine::Label> dialogueText, speakerNameText;
    engine::Handle<engine::Image> speakerImage;
    engine::Handle<engine::FadeGroup> dialogueGroup;
    engine::Handle<engine::Widget> dialogueBox;
    bool inDialogue = false;
    bool listeningForSkips = false;
    int currentDialogueSegmentIndex = 0;
    glm::vec2 scaleVector{0.93f, 1.08f};
    glm::vec2 breatheVector{0.96f, 1.04f};

    static bool InDialogue() {
        const DialogueManager* dialogue = Find();
        return dialogue && dialogue->inDialogue;
    }
    void LoadDialogueScene(const DialogueScene& newDialogueScene) { dialogueScene = &newDialogueScene; }
    // Starts `dialogueScene`; callers check InDialogue first.
    void EnterDialogue();

    // The box's widgets, under the interface's root canvas.
    static DialogueManager& Build(engine::Scene& scene);

    void Start() override;
    void LateUpdate() override;

private:
    void HideTextBox();
    bool GetValidSkip();
    void ShowSegment(int index);
    void UpdateSpeakerInfo();
    void StartListeningForSkips();
    engine::Routine ListenAfterOpening();

    engine::Handle<engine::Widget> speakerFrame_, panelBreath_, pictureBreath_;
    engine::RoutineId opening_ = 0;
    engine::Connection catcherListener_;
    double loadedAt_ = 0;
    std::uint64_t pressedOnFrame_ = 0;
    bool pressedThisFrame_ = false;
    bool holdsTime_ = false;
};

}  // namespace quorrin
