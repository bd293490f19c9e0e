/*
 * Holds the table of class layouts that a save message is checked against, and looks them up by
 * class name. The small helpers each make one member description; BuildLayouts assembles them into
 * classes and adds a list layout for each element type in use. FindLayout builds the table on its
 * first call and hands out pointers into it. ListClassName must give a list member and the list's
 * own layout the same name, or the two no longer match.
 */
#include "game/save/save_layout.h"

#include <map>

namespace quorrin::save_layout {

namespace {

MemberLayout U32(std::string name) { return {std::move(name), BinaryType::Primitive, Primitive::UInt32, {}}; }
MemberLayout I32(std::string name) { return {std::move(name), BinaryType::Primitive, Primitive::Int32, {}}; }
MemberLayout Prim(std::string name, Primitive p) { return {std::move(name), BinaryType::Primitive, p, {}}; }
// The primitive is only a filler here and in Cls and List; it carries meaning for Primitive and
// PrimitiveArray members.
MemberLayout Str(std::string name) { return {std::move(name), BinaryType::String, Primitive::Boolean, {}}; }
MemberLayout Cls(std::string name, std::string type) {
    return {std::move(name), BinaryType::Class, Primitive::Boolean, std::move(type)};
}
MemberLayout List(std::string name, std::string_view element) {
    return {std::move(name), BinaryType::SystemClass, Primitive::Boolean, ListClassName(element)};
}

// A list has three members, read by position: the backing array, the used size and a version.
// String arrays have a member type of their own and no type name, while an array of ItemInfo is a
// Class member of type ItemInfo[].
ClassLayout ListLayout(std::string_view element) {
    MemberLayout items = element == "System.String"
                             ? MemberLayout{"_items", BinaryType::StringArray, Primitive::Boolean, {}}
                             : Cls("_items", std::string(element) + "[]");
    return {ListClassName(element), true, {items, I32("_size"), I32("_version")}};
}

std::map<std::string, ClassLayout, std::less<>> BuildLayouts() {
    // Order matters in each entry: the reader takes values by index, so gold is value 0 and
    // dataName value 14 of GlobalSaveData. Moving a member means changing RecordBuilder as well.
    std::vector<ClassLayout> all = {
        {"GlobalSaveData", false,
         {U32("gold"), List("inventory", "ItemInfo"), List("timeShrines", "TimeShrineSaveData"),
          List("seenTutorials", "System.String"), List("ownedBuildings", "BuildingSaveData"),
          Prim("protectiveRadius", Primitive::Single), Cls("combatStats", "CombatStats"),
          List("camels", "CamelSaveData"), Prim("muteMusic", Primitive::Boolean), List("friends", "FriendSaveData"),
          Cls("questStats", "QuestStatsSaveData"), List("activeQuests", "QuestSaveData"),
          List("finishedQuests", "QuestSaveData"), U32("bossLevel"), Str("dataName")}},
        {"CombatStats", false, {U32("healthLevel"), U32("damageLevel"), U32("castRateLevel"), U32("critChanceLevel")}},
        {"ItemInfo", false, {Cls("data", "ResourceStruct"), I32("amount"), Str("dataName")}},
        {"ResourceStruct", false, {Str("resourceName")}},
        {"TimeShrineSaveData", false,
         {Prim("active", Primitive::Boolean), Prim("activationTime", Primitive::Int64),
          {"guid", BinaryType::PrimitiveArray, Primitive::Byte, {}}, Str("dataName")}},
        {"BuildingSaveData", false, {Str("buildingId"), U32("level"), Str("dataName")}},
        {"CamelSaveData", false, {Str("camelId"), Str("name"), Str("dataName")}},
        {"FriendSaveData", false, {Cls("stats", "FriendStats"), Str("dataName")}},
        {"FriendStats", false, {U32("experience"), U32("damageLevel"), U32("critChanceLevel"), U32("attackSpeedLevel")}},
        {"QuestStatsSaveData", false, {Cls("stats", "QuestStats"), Str("dataName")}},
        {"QuestStats", false, {List("enemiesKilled", "StringInt")}},
        {"StringInt", false, {Str("id"), U32("count")}},
        {"QuestSaveData", false, {Prim("seen", Primitive::Boolean), Str("dataName")}},
    };
    // Each element type passed to List above needs an entry here, or the reader refuses its list
    // as an unknown class.
    for (const char* element : {"ItemInfo", "TimeShrineSaveData", "System.String", "BuildingSaveData",
                                "CamelSaveData", "FriendSaveData", "QuestSaveData", "StringInt"})
        all.push_back(ListLayout(element));
    std::map<std::string, ClassLayout, std::less<>> byName;
    // The key is copied from the name before the layout is moved, because a pair builds its first
    // part first.
    for (ClassLayout& layout : all) byName.emplace(layout.name, std::move(layout));
    return byName;
}

}  // namespace

std::string ListClassName(std::string_view element) {
    std::string library(element == "System.String" ? kSystemLibrary : kGameLibrary);
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " + library + "]]";
}

const ClassLayout* FindLayout(std::string_view className) {
    // Never changed once built, so the pointers stay good while the program runs; parsed nodes
    // keep them.
    static const auto layouts = BuildLayouts();
    auto it = layouts.find(className);
    return it == layouts.end() ? nullptr : &it->second;
}

// The gold member gives "gold (primitive 15)". The default covers Object and ObjectArray, which a
// file can name though no layout uses them.
std::string Describe(const MemberLayout& member) {
    switch (member.type) {
        case BinaryType::Primitive: return member.name + " (primitive " + std::to_string(int(member.primitive)) + ")";
        case BinaryType::String: return member.name + " (string)";
        case BinaryType::SystemClass: return member.name + " (system class " + member.typeName + ")";
        case BinaryType::Class: return member.name + " (class " + member.typeName + ")";
        case BinaryType::StringArray: return member.name + " (string array)";
        case BinaryType::PrimitiveArray:
            return member.name + " (primitive array " + std::to_string(int(member.primitive)) + ")";
        default: return member.name + " (type " + std::to_string(int(member.type)) + ")";
    }
}

}  // namespace quorrin::save_layout
