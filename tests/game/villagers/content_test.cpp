/*
 * Feeds small pieces of authored JSON to the quest content readers and checks the error each one
 * raises. The helpers supply the valid parts, so a case spells out little more than what is wrong
 * with it. Each reader looks after its own file; whether a villager's dialogue exists concerns two
 * files, so a separate call checks it after both are read.
 */
#include <gtest/gtest.h>

#include "game/economy/resource_data.h"
#include "game/villagers/quest_content.h"

namespace {

using namespace quorrin;

// A look the reader accepts, shared by the villagers here so that their errors come from other
// fields.
const char* kLook = R"("look": {"skin": "#c68642", "robe": "#c8553a", "accent": "#2f9e9a", "hair": "#3b2417"})";

// Extra fields go in after a comma: Villager("") is a plain villager who is no instructor, and
// passing "instructor": true makes the one a list needs. The dialogue is "hello" in either case.
std::string Villager(const std::string& fields) {
    return std::string(R"({"id": "Ramla", "name": "Ramla", "position": [0, 0, 0], "dialogue": "hello", )") + kLook +
           (fields.empty() ? "" : ", " + fields) + "}";
}

const char* kSpeakers = R"("speakers": [{"id": "ramla", "speakerName": "Ramla", "speakerSprite": "portrait_Ramla"}])";

// Lives outside Find because Find hands out its address.
ResourceData stone;
const ResourceData* Find(const std::string& name) {
    stone.resourceName = "Stone";
    return name == "Stone" ? &stone : nullptr;
}
// Stands in for the icon lookup and knows two names, so any other sprite is reported as missing.
bool Icon(const std::string& name) { return name == "portrait_Ramla" || name == "star"; }

// One faulty text, the file it pretends to be and the message it must raise.
struct Broken {
    const char* file;
    std::string text;
    const char* message;
};

// Every fault names its file, the field and what is wrong, and nothing half-read is used.
TEST(QuestContentTest, BrokenAuthoredContentIsToldByFileFieldAndFault) {
    // The one villager that is valid as a whole list, as a list needs exactly one instructor.
    const std::string ok = Villager(R"("instructor": true)");
    // Indexes in the messages count from 0. The villager listed twice is an instructor twice as
    // well, so the repeated id has to be found before the instructors are counted. The same holds
    // for a wrong idle: it is told by its field even though the list has its instructor.
    const Broken cases[] = {
        {"villagers.json", R"({"villagers": [)" + Villager("") + "]}",
         "villagers.json: villagers: must hold exactly one instructor"},
        {"villagers.json", R"({"villagers": [)" + ok + ", " + ok + "]}", "villagers.json: villagers[1].id: \"Ramla\" is used twice"},
        {"villagers.json", R"({"villagers": [)" + Villager(R"("instructor": true, "idle": "dance")") + "]}",
         "villagers.json: villagers[0].idle: must be breathe, nod, sway, knead or hop, not \"dance\""},
        {"villagers.json",
         R"({"villagers": [{"id": "Old Tamun", "name": "x", "instructor": true, "position": [0,0,0], "dialogue": "d", )" +
             std::string(kLook) + "}]}",
         "villagers.json: villagers[0].id: must be one word"},
        {"dialogues.json", std::string("{") + kSpeakers + R"(, "dialogues": [{"dialogueId": "hello", "segments": []}]})",
         "dialogues.json: dialogues[0].segments: must hold at least one line"},
        {"dialogues.json",
         std::string("{") + kSpeakers + R"(, "dialogues": [{"dialogueId": "hello", "segments": [{"speaker": "tamun", "text": "Hi"}]}]})",
         "dialogues.json: dialogues[0].segments[0].speaker: no speaker is named \"tamun\""},
        {"dialogues.json", R"({"speakers": [{"id": "a", "speakerName": "A", "speakerSprite": "nope"}], "dialogues": []})",
         "dialogues.json: speakers[0].speakerSprite: no icon is named \"nope\""},
        {"missions.json",
         R"({"chains": {"instructorMissions": {"chainName": "c", "requiredMissions": [{"resources": {"Sand": 1}, "reward": 3}]}}})",
         "missions.json: chains.instructorMissions.requiredMissions[0].resources.Sand: no resource type is named \"Sand\""},
        {"missions.json",
         R"({"chains": {"instructorMissions": {"chainName": "c", "requiredMissions": [{"resources": {"Stone": 0}, "reward": 3}]}}})",
         "missions.json: chains.instructorMissions.requiredMissions[0].resources.Stone: must be between 1 and 999"},
        {"tutorials.json",
         R"({"helpBoxes": {"carefulMummies": {"id": "a", "topText": "t", "infoText": "i", "bottomText": "b", "sprite": "star", "pause": true},
             "timeShrines": {"id": "b", "topText": "t", "infoText": "i", "bottomText": "b", "sprite": "star", "pause": true},
             "friendCombat": {"id": "c", "topText": "t", "infoText": "i", "bottomText": "b", "sprite": "star", "pause": false}},
           "jobTutorial": [{"target": "shop", "text": "Buy!"}]})",
         "tutorials.json: jobTutorial[0].target: must be mission, deliver, redraw or close, not \"shop\""},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.message);
        // The file name goes in with the text, which is how an error can begin with it.
        const auto node = engine::DataNode::Parse(broken.text, broken.file);
        QuestContent content;
        try {
            const std::string file = broken.file;
            // ReadVillagers returns its list, while the other readers fill the content they are
            // called on.
            if (file == "villagers.json") content.villagers = QuestContent::ReadVillagers(node);
            if (file == "dialogues.json") content.ReadDialogues(node, Icon);
            if (file == "missions.json") content.ReadMissions(node, Find);
            if (file == "tutorials.json") content.ReadTutorials(node, Icon);
            // Reached only when the reader raised nothing. It marks the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no fault was found";
        } catch (const engine::DataError& e) {
            // Looks for the message inside the error's text, so only this part has to match.
            // Another kind of exception is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(broken.message), std::string::npos) << e.what();
        }
    }
}

TEST(QuestContentTest, AVillagerMustSpeakAnAuthoredDialogue) {
    const auto villagers = engine::DataNode::Parse(R"({"villagers": [)" + Villager(R"("instructor": true)") + "]}",
                                                   "villagers.json");
    QuestContent content;
    // Reading succeeds although "hello" is not known yet, because the dialogues come from another
    // file that is read next.
    content.villagers = QuestContent::ReadVillagers(villagers);
    // An empty list of dialogues is valid in itself, so the error can come only from the check
    // between the two files.
    content.ReadDialogues(engine::DataNode::Parse(std::string("{") + kSpeakers + R"(, "dialogues": []})", "dialogues.json"),
                          Icon);
    EXPECT_THROW(
        {
            try {
                // The parsed villagers are passed again so that the error can name the file and
                // the field, villagers[0].dialogue.
                content.CheckVillagerDialogues(villagers);
            } catch (const engine::DataError& e) {
                EXPECT_STREQ(e.what(), "villagers.json: villagers[0].dialogue: no dialogue is named \"hello\"");
                // Thrown on so that EXPECT_THROW sees it: the inner catch checks the exact words,
                // the outer one that an error came at all.
                throw;
            }
        },
        engine::DataError);
}

}  // namespace
