#pragma once
#include <string>
#include <vector>

#include "game/core/assets.h"

namespace quorrin {

// Who speaks a line: a name and a picture for the dialogue box.
class DialogueSpeaker : public Asset {
public:
    std::string id;             // how dialogues name the speaker
    std::string speakerName;
    std::string voiceEvent;     // carried for the sound of a voice; the box plays none
    std::string speakerSprite;  // icon name
};

// One line of a dialogue. Lines show exactly as written unless authored as rich text.
struct DialogueSegment {
    const DialogueSpeaker* dialogueSpeaker = nullptr;
    std::string dialogueString;
    bool richText = false;
};

// An authored conversation, its lines in speaking order (never none).
class DialogueScene : public Asset {
public:
    std::string dialogueId;  // also the key the mission instructor marks as heard
    std::vector<DialogueSegment> dialogueSegments;
    bool onlyShowOnce = false;
};

}  // namespace quorrin
