#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorrin {

// A text of the save file; null is a legal value there and must survive a load and a write.
using SaveString = std::optional<std::string>;

// A saved list with the bookkeeping of the list class the file format comes from: `capacity`
// is the length of the stored array (at least the element count) and `version` its change
// counter. Add grows both the way that list class does, so a list built here writes the same
// bytes as one built there. A null element is an empty optional.
template <class T>
struct SaveList {
    std::vector<std::optional<T>> elements;
    int32_t capacity = 0;
    int32_t version = 0;

    SaveList() = default;
    SaveList(std::initializer_list<T> values) {
        for (const T& value : values) Add(value);
    }

    void Add(std::optional<T> value) {
        if (static_cast<int32_t>(elements.size()) == capacity) capacity = capacity == 0 ? 4 : capacity * 2;
        elements.push_back(std::move(value));
        ++version;
    }
    void Clear() {
        elements.clear();
        ++version;
    }
    std::size_t Size() const { return elements.size(); }
    bool Empty() const { return elements.empty(); }

    // The array length written to the file: the kept capacity, grown as Add would grow it when
    // elements were put in some other way.
    int32_t WrittenCapacity() const {
        int64_t cap = capacity;
        while (cap < static_cast<int64_t>(elements.size())) cap = cap == 0 ? 4 : cap * 2;
        return static_cast<int32_t>(cap);
    }

    bool operator==(const SaveList&) const = default;
};

// A list member of a record; the file may hold a null list.
template <class T>
using SaveListField = std::optional<SaveList<T>>;

struct SaveData {
    SaveString dataName;
    bool operator==(const SaveData&) const = default;
};

struct CombatStats {
    uint32_t healthLevel = 1;
    uint32_t damageLevel = 1;
    uint32_t castRateLevel = 1;
    uint32_t critChanceLevel = 1;

    uint32_t TotalLevel() const;
    bool operator==(const CombatStats&) const = default;
};

// The key of the inventory; equal when the names are equal, ordinal and case-sensitive.
struct ResourceStruct {
    SaveString resourceName;

    ResourceStruct() = default;
    explicit ResourceStruct(SaveString name) : resourceName(std::move(name)) {}
    template <class Description>
        requires requires(const Description& d) { d.resourceName; }
    explicit ResourceStruct(const Description& description) : resourceName(description.resourceName) {}

    bool operator==(const ResourceStruct&) const = default;
};

struct ItemInfo : SaveData {
    ResourceStruct data;
    int32_t amount = 0;

    ItemInfo() = default;
    ItemInfo(ResourceStruct resource, int32_t amount) : data(std::move(resource)), amount(amount) {}
    template <class Description>
        requires requires(const Description& d) { d.resourceName; }
    ItemInfo(const Description& description, int32_t amount) : data(description), amount(amount) {}

    bool operator==(const ItemInfo&) const = default;
};

struct TimeShrineSaveData : SaveData {
    bool active = false;
    int64_t activationTime = 0;  // packed date: 100 ns ticks in the low 62 bits, kind in the top 2
    std::optional<std::vector<uint8_t>> guid;

    TimeShrineSaveData() = default;
    template <class Shrine>
        requires requires(const Shrine& s) { s.active; s.activationTime; s.guid; }
    explicit TimeShrineSaveData(const Shrine& shrine)
        : active(shrine.active), activationTime(shrine.activationTime), guid(shrine.guid) {}

    bool operator==(const TimeShrineSaveData&) const = default;
};

struct BuildingSaveData : SaveData {
    SaveString buildingId = std::string();
    uint32_t level = 0;

    BuildingSaveData() = default;
    BuildingSaveData(SaveString buildingId, uint32_t level) : buildingId(std::move(buildingId)), level(level) {}

    bool operator==(const BuildingSaveData&) const = default;
};

struct CamelSaveData : SaveData {
    SaveString camelId;
    SaveString name;

    CamelSaveData() = default;
    CamelSaveData(SaveString camelId, SaveString name) : camelId(std::move(camelId)), name(std::move(name)) {}

    bool operator==(const CamelSaveData&) const = default;
};

struct FriendStats {
    uint32_t experience = 0;
    uint32_t damageLevel = 0;
    uint32_t critChanceLevel = 0;
    uint32_t attackSpeedLevel = 0;

    // Experience is not a level and is left out.
    static uint32_t TotalLevel(const FriendStats& stats);
    bool operator==(const FriendStats&) const = default;
};

struct FriendSaveData : SaveData {
    FriendStats stats;

    FriendSaveData() = default;
    explicit FriendSaveData(FriendStats stats) : stats(stats) {}

    bool operator==(const FriendSaveData&) const = default;
};

struct StringInt {
    SaveString id;
    uint32_t count = 0;
    bool operator==(const StringInt&) const = default;
};

struct QuestStats {
    SaveListField<StringInt> enemiesKilled;
    bool operator==(const QuestStats&) const = default;
};

struct QuestStatsSaveData : SaveData {
    QuestStats stats;
    bool operator==(const QuestStatsSaveData&) const = default;
};

struct QuestSaveData : SaveData {
    bool seen = false;

    QuestSaveData() = default;
    QuestSaveData(bool seen, SaveString id) : seen(seen) { dataName = std::move(id); }
    template <class Quest>
        requires requires(const Quest& q) { q.id; }
    explicit QuestSaveData(const Quest& quest) : QuestSaveData(false, quest.id) {}

    bool operator==(const QuestSaveData&) const = default;
};

struct GlobalSaveData : SaveData {
    uint32_t gold = 0;
    SaveListField<ItemInfo> inventory;
    SaveListField<TimeShrineSaveData> timeShrines;
    SaveListField<std::string> seenTutorials;
    SaveListField<BuildingSaveData> ownedBuildings;
    float protectiveRadius = 0.f;
    std::optional<CombatStats> combatStats;
    SaveListField<CamelSaveData> camels;
    bool muteMusic = false;
    SaveListField<FriendSaveData> friends;
    std::optional<QuestStatsSaveData> questStats;
    SaveListField<QuestSaveData> activeQuests;
    SaveListField<QuestSaveData> finishedQuests;
    uint32_t bossLevel = 0;

    // Floats compare by bit pattern so that a loaded NaN equals the NaN that was saved.
    bool operator==(const GlobalSaveData& other) const;
};

}  // namespace quorrin

template <>
struct std::hash<quorrin::ResourceStruct> {
    std::size_t operator()(const quorrin::ResourceStruct& key) const noexcept {
        return key.resourceName ? std::hash<std::string>()(*key.resourceName) : 0x9e3779b9u;
    }
};
