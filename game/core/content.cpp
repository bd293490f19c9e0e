/*
 * Loads the data folder into a Content that callers receive as const. Resources are read before
 * the starting record is checked, because the record's inventory must name known resource types. A
 * caller gets the whole content or, when a check fails, none of it.
 */
#include "game/core/content.h"

#include <cstdlib>

#include "game/core/authored_record.h"

#ifndef QUORRIN_SOURCE_DATA_DIR
// Fallback when the build defines no folder; being relative, it depends on the working directory.
#define QUORRIN_SOURCE_DATA_DIR "data"
#endif

namespace quorrin {

namespace {
void CheckRecordAgainstResources(const GlobalSaveData& record, const ResourceCatalog& resources,
                                 const engine::DataNode& node) {
    if (!record.inventory) return;
    // The index serves both the record and the node, which works because reading keeps null items
    // as empty slots. Those slots are skipped.
    for (std::size_t i = 0; i < record.inventory->Size(); ++i) {
        const auto& line = record.inventory->elements[i];
        if (line && !resources.Find(*line->data.resourceName))
            node["inventory"][i]["data"]["resourceName"].Fail("no resource type is named \"" +
                                                              *line->data.resourceName + "\"");
    }
}
}  // namespace

std::shared_ptr<const Content> Content::Load(const std::filesystem::path& dataDir,
                                             const ResourceCatalog::IconCheck& iconExists) {
    auto content = std::make_shared<Content>();
    content->resources = ResourceCatalog::Read(engine::DataNode::Load(dataDir / "resources.json"), iconExists);
    auto record = engine::DataNode::Load(dataDir / "start_record.json");
    content->startRecord = ReadAuthoredRecord(record);
    CheckRecordAgainstResources(content->startRecord, content->resources, record);
    content->world = WorldLayout::Read(engine::DataNode::Load(dataDir / "world.json"));
    auto links = engine::DataNode::Load(dataDir / "links.json");
    content->website = links["website"].NonEmptyString();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (content->website.rfind("https://", 0) != 0) links["website"].Fail("must be an https:// address");
    return content;
}

std::filesystem::path Content::DefaultFolder() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("QUORRIN_DATA"); env && *env) return env;
    return QUORRIN_SOURCE_DATA_DIR;
}

}  // namespace quorrin
