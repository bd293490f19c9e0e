/*
 * Converts a save record to ordered JSON and back. On the way out, one small function per record
 * type builds an object, and List handles the optional lists. On the way in, a Field pairs a JSON
 * value with its path; the Read functions first refuse unknown members, then fetch the expected
 * ones, and the first fault throws SaveJsonError. Both directions must name the same members: one
 * added to a writer alone makes the reader reject the dump.
 */
#include "app/quorrin-save/save_json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quorrin {

namespace {

using Json = nlohmann::ordered_json;

// An absent string becomes null and an empty one stays "", so the two remain distinct when read
// back.
Json Text(const SaveString& s) { return s ? Json(*s) : Json(nullptr); }

Json Float(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, so the file shows 1.1 and not 1.10000002.
    char buffer[32];
    // to_chars picks the digits with float precision and stod gives the double closest to them,
    // which the JSON writer prints as 1.1. It adds no terminating zero, so the string is built
    // from buffer to end.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    return std::stod(std::string(buffer, end));
}

template <class T, class Each>
Json List(const SaveListField<T>& list, Each each) {
    // An absent list is null and a list without elements is []; Field::List keeps that difference
    // on reading.
    if (!list) return nullptr;
    Json out = Json::array();
    for (const auto& element : list->elements) out.push_back(element ? each(*element) : Json(nullptr));
    return out;
}

// nlohmann makes an object of a brace list when every entry is a pair that starts with a string.
// The one-member record in "data" therefore needs double braces; with single ones it would become
// a two-element array.
Json Item(const ItemInfo& i) {
    return {{"data", {{"resourceName", Text(i.data.resourceName)}}}, {"amount", i.amount}, {"dataName", Text(i.dataName)}};
}
Json Shrine(const TimeShrineSaveData& s) {
    return {{"active", s.active},
            {"activationTime", s.activationTime},
            {"guid", s.guid ? Json(*s.guid) : Json(nullptr)},
            {"dataName", Text(s.dataName)}};
}
Json Building(const BuildingSaveData& b) {
    return {{"buildingId", Text(b.buildingId)}, {"level", b.level}, {"dataName", Text(b.dataName)}};
}
Json Camel(const CamelSaveData& c) {
    return {{"camelId", Text(c.camelId)}, {"name", Text(c.name)}, {"dataName", Text(c.dataName)}};
}
Json Friend(const FriendSaveData& f) {
    return {{"stats",
             {{"experience", f.stats.experience},
              {"damageLevel", f.stats.damageLevel},
              {"critChanceLevel", f.stats.critChanceLevel},
              {"attackSpeedLevel", f.stats.attackSpeedLevel}}},
            {"dataName", Text(f.dataName)}};
}
Json Kills(const StringInt& s) { return {{"id", Text(s.id)}, {"count", s.count}}; }
Json Quest(const QuestSaveData& q) { return {{"seen", q.seen}, {"dataName", Text(q.dataName)}}; }

// Reads one JSON value at a path and reports faults with that path.
class Field {
public:
    // Keeps a reference into the caller's document, which must outlive the Field. Chained lookups
    // such as f["data"]["resourceName"] work because the reference is to the JSON value and not to
    // the temporary Field.
    Field(const nlohmann::json& value, std::string path) : v_(value), path_(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& what) const { throw SaveJsonError(path_ + ": " + what); }

    bool IsNull() const { return v_.is_null(); }

    // Member of an object; `names` are all the members the object must have.
    Field operator[](const char* name) const {
        if (!v_.is_object()) Fail("expected an object");
        auto it = v_.find(name);
        if (it == v_.end()) Field(v_, path_ + "." + name).Fail("missing");
        return Field(*it, path_ + "." + name);
    }
    // Looks only for surplus members; operator[] finds a missing one later. Callers run this
    // before they read, so "gld" typed for "gold" is reported as an unknown field and not as a
    // missing "gold".
    void OnlyMembers(std::initializer_list<const char*> names) const {
        if (!v_.is_object()) Fail("expected an object");
        for (auto it = v_.begin(); it != v_.end(); ++it) {
            bool known = false;
            for (const char* n : names) known = known || it.key() == n;
            if (!known) Field(it.value(), path_ + "." + it.key()).Fail("unknown field");
        }
    }

    template <class T>
    T Integer() const {
        if (!v_.is_number_integer()) Fail(std::string("expected an integer"));
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // branch needs only one bound. For uint8_t, 256 fails the upper test (256 <= 255) and -1
        // the lower (-1 >= 0). The test is made in 64 bits because the cast to T below would wrap
        // 256 to 0.
        bool fits = v_.is_number_unsigned() ? v_.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                                            : v_.get<int64_t>() >= int64_t(std::numeric_limits<T>::min());
        if (!fits)
            Fail("integer out of range " + std::to_string(std::numeric_limits<T>::min()) + ".." +
                 std::to_string(std::numeric_limits<T>::max()));
        return v_.is_number_unsigned() ? T(v_.get<uint64_t>()) : T(v_.get<int64_t>());
    }
    bool Bool() const {
        if (!v_.is_boolean()) Fail("expected true or false");
        return v_.get<bool>();
    }
    SaveString Text() const {
        if (v_.is_null()) return std::nullopt;
        if (!v_.is_string()) Fail("expected a string or null");
        return v_.get<std::string>();
    }
    float Float() const {
        if (v_.is_string()) {
            const auto& s = v_.get_ref<const std::string&>();
            // The NaN the game's runtime produces, so a dumped file writes back bit for bit.
            if (s == "NaN") return std::bit_cast<float>(0xFFC00000u);
            if (s == "Infinity") return std::numeric_limits<float>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        }
        if (!v_.is_number()) Fail("expected a number (or \"NaN\", \"Infinity\", \"-Infinity\")");
        double d = v_.get<double>();
        // Past the largest float by less than half a step still rounds to it.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        // The largest float is 2^128 - 2^104 and floats there are 2^104 apart, so the halfway
        // point is 2^128 - 2^103. That point itself is refused, like anything beyond it.
        if (std::fabs(d) >= limit) Fail("number out of float range");
        double largest = std::numeric_limits<float>::max();
        // A value between the largest float and the limit is clamped first, because converting a
        // double outside the float range is undefined.
        return float(std::clamp(d, -largest, largest));
    }
    template <class T, class Each>
    SaveListField<T> List(Each each) const {
        if (v_.is_null()) return std::nullopt;
        if (!v_.is_array()) Fail("expected an array or null");
        SaveList<T> out;
        for (size_t i = 0; i < v_.size(); ++i) {
            Field element(v_[i], path_ + "[" + std::to_string(i) + "]");
            // A null element is stored as an empty entry without calling `each`, so the callbacks
            // may count on a value that is not null.
            out.Add(element.IsNull() ? std::nullopt : std::optional<T>(each(element)));
        }
        return out;
    }

private:
    const nlohmann::json& v_;
    std::string path_;
};

ItemInfo ReadItem(const Field& f) {
    f.OnlyMembers({"data", "amount", "dataName"});
    f["data"].OnlyMembers({"resourceName"});
    ItemInfo i(ResourceStruct(f["data"]["resourceName"].Text()), f["amount"].Integer<int32_t>());
    i.dataName = f["dataName"].Text();
    return i;
}
TimeShrineSaveData ReadShrine(const Field& f) {
    f.OnlyMembers({"active", "activationTime", "guid", "dataName"});
    TimeShrineSaveData s;
    s.active = f["active"].Bool();
    s.activationTime = f["activationTime"].Integer<int64_t>();
    // The bytes are read as a list to get its range and path checks, then copied. A JSON null
    // leaves guid empty, [] gives a guid with no bytes, and a null inside the array, which List
    // lets through, is refused.
    if (auto guid = f["guid"].List<uint8_t>([](const Field& b) { return b.Integer<uint8_t>(); })) {
        s.guid.emplace();
        for (const auto& b : guid->elements) {
            if (!b) f["guid"].Fail("null byte");
            s.guid->push_back(*b);
        }
    }
    s.dataName = f["dataName"].Text();
    return s;
}
BuildingSaveData ReadBuilding(const Field& f) {
    f.OnlyMembers({"buildingId", "level", "dataName"});
    BuildingSaveData b(f["buildingId"].Text(), f["level"].Integer<uint32_t>());
    // Assigned after construction, so the file's value stands, null included, whatever the
    // constructor set.
    b.dataName = f["dataName"].Text();
    return b;
}
CamelSaveData ReadCamel(const Field& f) {
    f.OnlyMembers({"camelId", "name", "dataName"});
    CamelSaveData c(f["camelId"].Text(), f["name"].Text());
    c.dataName = f["dataName"].Text();
    return c;
}
FriendSaveData ReadFriend(const Field& f) {
    f.OnlyMembers({"stats", "dataName"});
    Field s = f["stats"];
    s.OnlyMembers({"experience", "damageLevel", "critChanceLevel", "attackSpeedLevel"});
    FriendSaveData out(FriendStats{s["experience"].Integer<uint32_t>(), s["damageLevel"].Integer<uint32_t>(),
                                   s["critChanceLevel"].Integer<uint32_t>(), s["attackSpeedLevel"].Integer<uint32_t>()});
    out.dataName = f["dataName"].Text();
    return out;
}
StringInt ReadKills(const Field& f) {
    f.OnlyMembers({"id", "count"});
    return StringInt{f["id"].Text(), f["count"].Integer<uint32_t>()};
}
QuestSaveData ReadQuest(const Field& f) {
    f.OnlyMembers({"seen", "dataName"});
    return QuestSaveData(f["seen"].Bool(), f["dataName"].Text());
}

}  // namespace

// ordered_json keeps members in the order they are first assigned, so the order of these lines is
// the order in the dump.
nlohmann::ordered_json SaveToJson(const GlobalSaveData& d) {
    Json j;
    j["gold"] = d.gold;
    j["inventory"] = List(d.inventory, Item);
    j["timeShrines"] = List(d.timeShrines, Shrine);
    j["seenTutorials"] = List(d.seenTutorials, [](const std::string& s) { return Json(s); });
    j["ownedBuildings"] = List(d.ownedBuildings, Building);
    j["protectiveRadius"] = Float(d.protectiveRadius);
    j["combatStats"] = d.combatStats ? Json{{"healthLevel", d.combatStats->healthLevel},
                                           {"damageLevel", d.combatStats->damageLevel},
                                           {"castRateLevel", d.combatStats->castRateLevel},
                                           {"critChanceLevel", d.combatStats->critChanceLevel}}
                                     : Json(nullptr);
    j["camels"] = List(d.camels, Camel);
    j["muteMusic"] = d.muteMusic;
    j["friends"] = List(d.friends, Friend);
    j["questStats"] = d.questStats ? Json{{"stats", {{"enemiesKilled", List(d.questStats->stats.enemiesKilled, Kills)}}},
                                          {"dataName", Text(d.questStats->dataName)}}
                                   : Json(nullptr);
    j["activeQuests"] = List(d.activeQuests, Quest);
    j["finishedQuests"] = List(d.finishedQuests, Quest);
    j["bossLevel"] = d.bossLevel;
    j["dataName"] = Text(d.dataName);
    return j;
}

GlobalSaveData SaveFromJson(const nlohmann::json& json) {
    // The "$" stands for the whole document and starts each reported path, for example
    // "$.inventory[2].amount".
    Field f(json, "$");
    f.OnlyMembers({"gold", "inventory", "timeShrines", "seenTutorials", "ownedBuildings", "protectiveRadius",
                   "combatStats", "camels", "muteMusic", "friends", "questStats", "activeQuests", "finishedQuests",
                   "bossLevel", "dataName"});
    GlobalSaveData d;
    d.gold = f["gold"].Integer<uint32_t>();
    d.inventory = f["inventory"].List<ItemInfo>(ReadItem);
    d.timeShrines = f["timeShrines"].List<TimeShrineSaveData>(ReadShrine);
    // Null elements never reach this callback, and Text throws on anything else that is not a
    // string, so the dereference always has a value.
    d.seenTutorials = f["seenTutorials"].List<std::string>([](const Field& s) { return *s.Text(); });
    d.ownedBuildings = f["ownedBuildings"].List<BuildingSaveData>(ReadBuilding);
    d.protectiveRadius = f["protectiveRadius"].Float();
    // A null leaves combatStats empty, but the member itself must be there, since operator[] fails
    // on a missing one.
    if (Field c = f["combatStats"]; !c.IsNull()) {
        c.OnlyMembers({"healthLevel", "damageLevel", "castRateLevel", "critChanceLevel"});
        d.combatStats = CombatStats{c["healthLevel"].Integer<uint32_t>(), c["damageLevel"].Integer<uint32_t>(),
                                    c["castRateLevel"].Integer<uint32_t>(), c["critChanceLevel"].Integer<uint32_t>()};
    }
    d.camels = f["camels"].List<CamelSaveData>(ReadCamel);
    d.muteMusic = f["muteMusic"].Bool();
    d.friends = f["friends"].List<FriendSaveData>(ReadFriend);
    if (Field q = f["questStats"]; !q.IsNull()) {
        q.OnlyMembers({"stats", "dataName"});
        q["stats"].OnlyMembers({"enemiesKilled"});
        d.questStats.emplace();
        d.questStats->stats.enemiesKilled = q["stats"]["enemiesKilled"].List<StringInt>(ReadKills);
        d.questStats->dataName = q["dataName"].Text();
    }
    d.activeQuests = f["activeQuests"].List<QuestSaveData>(ReadQuest);
    d.finishedQuests = f["finishedQuests"].List<QuestSaveData>(ReadQuest);
    d.bossLevel = f["bossLevel"].Integer<uint32_t>();
    d.dataName = f["dataName"].Text();
    return d;
}

}  // namespace quorrin
