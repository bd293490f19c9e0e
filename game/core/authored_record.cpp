/*
 * Builds the starting save record from its authored data, checking values as they are read. List
 * handles the optional lists, with a small reader for each kind of item, and a refused value is
 * reported through its own node so the message can name the field. Whether an item's resource
 * exists is not decided here: Content::Load checks that afterwards against the catalogue.
 */
#include "game/core/authored_record.h"

namespace quorrin {

namespace {

using engine::DataNode;

// A null node leaves the whole field absent, while an empty array gives an empty list. A null item
// becomes an empty slot, so positions in the list still match positions in the data.
template <class T, class Read>
SaveListField<T> List(const DataNode& n, Read read) {
    if (n.IsNull()) return std::nullopt;
    SaveList<T> list;
    for (const auto& item : n.Items()) {
        if (item.IsNull())
            list.Add(std::nullopt);
        else
            list.Add(read(item));
    }
    return list;
}

}  // namespace

GlobalSaveData ReadAuthoredRecord(const DataNode& n) {
    GlobalSaveData r;
    r.dataName = n["dataName"].NonEmptyString();
    // Refuses separators and the two dot names, so "a/b" and ".." fail while "a..b" passes.
    if (r.dataName->find_first_of("/\\") != std::string::npos || *r.dataName == "." || *r.dataName == "..")
        n["dataName"].Fail("must be a plain file name");
    r.gold = n["gold"].Unsigned();
    r.inventory = List<ItemInfo>(n["inventory"], [](const DataNode& i) {
        // The upper bound of one billion fits a signed 32-bit integer, so the cast cannot
        // overflow.
        ItemInfo line(ResourceStruct(i["data"]["resourceName"].NonEmptyString()),
                      static_cast<std::int32_t>(i["amount"].IntBetween(1, 1'000'000'000)));
        return line;
    });
    // The items' contents are ignored; only how many there are, and which are null, reaches the
    // record.
    r.timeShrines = List<TimeShrineSaveData>(n["timeShrines"], [](const DataNode&) { return TimeShrineSaveData(); });
    r.seenTutorials = List<std::string>(n["seenTutorials"], [](const DataNode& i) { return i.String(); });
    r.ownedBuildings = List<BuildingSaveData>(n["ownedBuildings"], [](const DataNode& i) {
        return BuildingSaveData(i["buildingId"].NonEmptyString(), i["level"].Unsigned());
    });
    r.protectiveRadius = n["protectiveRadius"].FloatAtLeast(0.f);
    // Null stats stay absent here; GameManager::PlayerStats fills them in on first use.
    if (!n["combatStats"].IsNull()) {
        const DataNode c = n["combatStats"];
        // Values are matched by position, so this order must follow the one CombatStats expects.
        r.combatStats = CombatStats{c["healthLevel"].Unsigned(), c["damageLevel"].Unsigned(),
                                    c["castRateLevel"].Unsigned(), c["critChanceLevel"].Unsigned()};
    }
    r.camels = List<CamelSaveData>(n["camels"], [](const DataNode& i) {
        return CamelSaveData(i["camelId"].NonEmptyString(), i["name"].String());
    });
    r.muteMusic = n["muteMusic"].Bool();
    r.friends = List<FriendSaveData>(n["friends"], [](const DataNode& i) {
        const DataNode s = i["stats"];
        FriendSaveData f(FriendStats{s["experience"].Unsigned(), s["damageLevel"].Unsigned(),
                                     s["critChanceLevel"].Unsigned(), s["attackSpeedLevel"].Unsigned()});
        f.dataName = i["dataName"].NonEmptyString();
        return f;
    });
    if (!n["questStats"].IsNull()) {
        QuestStatsSaveData q;
        q.stats.enemiesKilled = List<StringInt>(n["questStats"]["stats"]["enemiesKilled"], [](const DataNode& i) {
            return StringInt{i["id"].NonEmptyString(), i["count"].Unsigned()};
        });
        r.questStats = q;
    }
    // Active and finished quests share one shape, so one reader serves both lists.
    auto quest = [](const DataNode& i) { return QuestSaveData(i["seen"].Bool(), i["dataName"].NonEmptyString()); };
    r.activeQuests = List<QuestSaveData>(n["activeQuests"], quest);
    r.finishedQuests = List<QuestSaveData>(n["finishedQuests"], quest);
    r.bossLevel = n["bossLevel"].Unsigned();
    return r;
}

}  // namespace quorrin
