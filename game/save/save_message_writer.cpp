/*
 * Turns a GlobalSaveData into a flat run of tagged records that refer to one another by number.
 * Write emits the header and the root record, then drains a queue. A record holds its plain
 * values, strings and inline structs in place, but for a list or an object it holds only a
 * reference and queues the body, so the graph comes out breadth first. Tables remember what has
 * been written, so that later uses can point back to it. Because ids are drawn as the values are
 * reached, the order of the calls decides the bytes, and swapping two member writes can change the
 * ids after them.
 */
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

#include "game/save/save_layout.h"
#include "game/save/save_message.h"

namespace quorrin {

namespace {

using namespace save_layout;

// Writes the graph the way the reference object-graph serializer does, id for id: every
// reference it looks up draws a number from one counter (new objects take it, known ones
// waste it, inline values take it negated), except a look-up of the very object looked up
// last. Strings are shared by value; empty arrays of one element type are one object, as the
// lists of the reference share their empty array.
class MessageWriter {
public:
    // Good for one call per writer: the buffer is moved out at the end, while the counter and the
    // tables keep their contents.
    std::vector<uint8_t> Write(const GlobalSaveData& root) {
        int32_t rootId = NextId();
        out_.push_back(uint8_t(RecordKind::SerializedStreamHeader));
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        WriteGlobal(root, rootId);
        // A job may queue further jobs, so the queue is tested again after each one. Taking from
        // the front and adding at the back keeps the records in the order their references were
        // written.
        while (!pending_.empty()) {
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
        }
        out_.push_back(uint8_t(RecordKind::MessageEnd));
        return std::move(out_);
    }

private:
    // Identity of an object for Lookup. For a Pointer key the text is a role, needed because an
    // address alone can be ambiguous: a SaveList and its first member, elements, can share one
    // address, and only "list" and "items" tell them apart.
    struct Key {
        enum Kind { None, Text, Pointer, EmptyArray } kind = None;
        std::string text;
        const void* pointer = nullptr;
        bool operator==(const Key&) const = default;
    };

    std::vector<uint8_t> out_;
    int32_t counter_ = 0;
    Key previous_;
    int32_t previousId_ = 0;
    // The int is the Key kind, so a string that happens to spell an element type does not collide
    // with the empty array of that type.
    std::map<std::pair<int, std::string>, int32_t> textIds_;  // strings and empty arrays
    std::map<std::pair<const void*, std::string>, int32_t> pointerIds_;  // by address and role
    // Maps a class name to the id of the first record of that class, the one that carried the full
    // layout.
    std::map<std::string, int32_t, std::less<>> metadataIds_;
    // Zero means not announced yet; ids start at 1, so it can't be mistaken for a real one.
    int32_t libraryId_ = 0;
    // The jobs hold raw pointers into the save data, so the data must stay alive and unmoved until
    // Write returns.
    std::deque<std::function<void()>> pending_;

    int32_t NextId() { return ++counter_; }

    // Returns the id and whether the object is new.
    std::pair<int32_t, bool> Lookup(Key key) {
        if (key.kind != Key::None && key == previous_) return {previousId_, false};
        ++counter_;
        int32_t* known = nullptr;
        if (key.kind == Key::Pointer) {
            auto it = pointerIds_.find({key.pointer, key.text});
            if (it != pointerIds_.end()) known = &it->second;
        } else {
            auto it = textIds_.find({int(key.kind), key.text});
            if (it != textIds_.end()) known = &it->second;
        }
        bool isNew = known == nullptr;
        int32_t id = isNew ? counter_ : *known;
        if (isNew) {
            if (key.kind == Key::Pointer)
                pointerIds_[{key.pointer, key.text}] = id;
            else
                textIds_[{int(key.kind), key.text}] = id;
        }
        // Remembered after hits and misses alike. The key is moved only here, once the tables no
        // longer need it.
        previous_ = std::move(key);
        previousId_ = id;
        return {id, isNew};
    }

    // With the counter at 9 this moves it to 10 and returns -10. Clearing previous_ makes the next
    // look-up draw a number even if it asks for the same object as the one before the inline
    // value.
    int32_t InlineValueId() {
        ++counter_;
        previous_ = Key{};
        return -counter_;
    }

    // --- bytes ---
    void U8(uint8_t v) { out_.push_back(v); }
    void I32(int32_t v) { Raw(&v, 4); }
    void U32(uint32_t v) { Raw(&v, 4); }
    // Copies the value as it lies in memory, so a number comes out low byte first on a
    // little-endian host.
    void Raw(const void* p, size_t n) {
        auto b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    // The length counts bytes, not characters, and is stored seven bits at a time, lowest group
    // first, with the high bit set while more follow. A length of 300 becomes 0xAC 0x02.
    void Text(std::string_view s) {
        uint32_t length = static_cast<uint32_t>(s.size());
        while (length >= 0x80) {
            U8(uint8_t(length | 0x80));
            length >>= 7;
        }
        U8(uint8_t(length));
        Raw(s.data(), s.size());
    }

    // --- records ---
    void ClassHeader(const ClassLayout& layout, int32_t id) {
        // Only the first record of a class spells out its members; later ones give their own id
        // and the id of that first record. The values that follow carry no names, so a caller must
        // write them in the order of the layout.
        auto known = metadataIds_.find(layout.name);
        if (known != metadataIds_.end()) {
            U8(uint8_t(RecordKind::ClassWithId));
            I32(id);
            I32(known->second);
            return;
        }
        if (!layout.system && libraryId_ == 0) {
            // The library is announced once, right before the first class that needs it.
            libraryId_ = NextId();
            U8(uint8_t(RecordKind::BinaryLibrary));
            I32(libraryId_);
            Text(kGameLibrary);
        }
        // For an inline struct this id is negative, and later headers of the class refer back to
        // that negative number.
        metadataIds_.emplace(layout.name, id);
        U8(uint8_t(layout.system ? RecordKind::SystemClassWithMembersAndTypes : RecordKind::ClassWithMembersAndTypes));
        I32(id);
        Text(layout.name);
        I32(int32_t(layout.members.size()));
        // Three separate passes: all the names, then all the type tags, then the extra details for
        // just those types that need them.
        for (const MemberLayout& m : layout.members) Text(m.name);
        for (const MemberLayout& m : layout.members) U8(uint8_t(m.type));
        for (const MemberLayout& m : layout.members) {
            if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) U8(uint8_t(m.primitive));
            if (m.type == BinaryType::SystemClass) Text(m.typeName);
            if (m.type == BinaryType::Class) {
                Text(m.typeName);
                I32(libraryId_);
            }
        }
        if (!layout.system) I32(libraryId_);
    }
    // FindLayout must know the name, because its result is dereferenced at once.
    void ClassHeader(std::string_view name, int32_t id) { ClassHeader(*FindLayout(name), id); }

    void Null() { U8(uint8_t(RecordKind::ObjectNull)); }
    void Reference(int32_t id) {
        U8(uint8_t(RecordKind::MemberReference));
        I32(id);
    }
    // Expects a count of at least 1 and picks the shortest form: one byte for a single null, two
    // bytes for 2 to 255, five bytes from 256 on, where the count no longer fits a byte.
    void NullRun(int32_t count) {
        if (count == 1) {
            Null();
        } else if (count < 256) {
            U8(uint8_t(RecordKind::ObjectNullMultiple256));
            U8(uint8_t(count));
        } else {
            U8(uint8_t(RecordKind::ObjectNullMultiple));
            I32(count);
        }
    }

    void String(const SaveString& value) {
        // A null draws no number and leaves previous_ alone, so it does not disturb the ids around
        // it.
        if (!value) return Null();
        auto [foundId, isNew] = Lookup({Key::Text, *value});
        int32_t id = foundId;
        if (!isNew) return Reference(id);
        U8(uint8_t(RecordKind::BinaryObjectString));
        I32(id);
        Text(*value);
    }

    // A referenced object: its reference now, its record later.
    template <class T>
    void Object(const T* value, void (MessageWriter::*write)(const T&, int32_t)) {
        if (!value) return Null();
        auto [foundId, isNew] = Lookup({Key::Pointer, "object", value});
        int32_t id = foundId;
        Reference(id);
        // Queued only on first sight, so an object reached twice still gets one record.
        if (isNew) pending_.push_back([this, value, id, write] { (this->*write)(*value, id); });
    }
    // Maps an empty optional to a null pointer; otherwise the address of the contained value
    // serves as the object's identity.
    template <class T>
    void Object(const std::optional<T>& value, void (MessageWriter::*write)(const T&, int32_t)) {
        Object(value ? &*value : static_cast<const T*>(nullptr), write);
    }

    // --- the records of the game ---
    void WriteGlobal(const GlobalSaveData& d, int32_t id) {
        // These calls must follow the stored member order. The inherited dataName comes last, as
        // it does in the other records that have one.
        ClassHeader("GlobalSaveData", id);
        U32(d.gold);
        List(d.inventory, "ItemInfo", &MessageWriter::WriteItem);
        List(d.timeShrines, "TimeShrineSaveData", &MessageWriter::WriteShrine);
        StringList(d.seenTutorials);
        List(d.ownedBuildings, "BuildingSaveData", &MessageWriter::WriteBuilding);
        // Copied as raw bits, so even a NaN keeps its exact pattern.
        Raw(&d.protectiveRadius, 4);
        Object(d.combatStats, &MessageWriter::WriteCombatStats);
        List(d.camels, "CamelSaveData", &MessageWriter::WriteCamel);
        U8(d.muteMusic ? 1 : 0);
        List(d.friends, "FriendSaveData", &MessageWriter::WriteFriend);
        Object(d.questStats, &MessageWriter::WriteQuestStats);
        List(d.activeQuests, "QuestSaveData", &MessageWriter::WriteQuest);
        List(d.finishedQuests, "QuestSaveData", &MessageWriter::WriteQuest);
        U32(d.bossLevel);
        String(d.dataName);
    }
    void WriteCombatStats(const CombatStats& s, int32_t id) {
        ClassHeader("CombatStats", id);
        U32(s.healthLevel);
        U32(s.damageLevel);
        U32(s.castRateLevel);
        U32(s.critChanceLevel);
    }
    void WriteItem(const ItemInfo& item, int32_t id) {
        ClassHeader("ItemInfo", id);
        // The struct is embedded: its header and its one member, resourceName, sit inside the
        // item's record, ahead of amount.
        ClassHeader("ResourceStruct", InlineValueId());
        String(item.data.resourceName);
        I32(item.amount);
        String(item.dataName);
    }
    void WriteShrine(const TimeShrineSaveData& s, int32_t id) {
        ClassHeader("TimeShrineSaveData", id);
        U8(s.active ? 1 : 0);
        Raw(&s.activationTime, 8);
        // Byte arrays are known by address, not by content, so two shrines with equal guids get
        // two array records.
        Object(s.guid, &MessageWriter::WriteBytes);
        String(s.dataName);
    }
    void WriteBytes(const std::vector<uint8_t>& bytes, int32_t id) {
        U8(uint8_t(RecordKind::ArraySinglePrimitive));
        I32(id);
        I32(int32_t(bytes.size()));
        U8(uint8_t(Primitive::Byte));
        Raw(bytes.data(), bytes.size());
    }
    void WriteBuilding(const BuildingSaveData& b, int32_t id) {
        ClassHeader("BuildingSaveData", id);
        String(b.buildingId);
        U32(b.level);
        String(b.dataName);
    }
    void WriteCamel(const CamelSaveData& c, int32_t id) {
        ClassHeader("CamelSaveData", id);
        String(c.camelId);
        String(c.name);
        String(c.dataName);
    }
    void WriteFriend(const FriendSaveData& f, int32_t id) {
        ClassHeader("FriendSaveData", id);
        ClassHeader("FriendStats", InlineValueId());
        U32(f.stats.experience);
        U32(f.stats.damageLevel);
        U32(f.stats.critChanceLevel);
        U32(f.stats.attackSpeedLevel);
        String(f.dataName);
    }
    void WriteQuestStats(const QuestStatsSaveData& q, int32_t id) {
        ClassHeader("QuestStatsSaveData", id);
        // The inline struct's only member is a list, so just a reference or a null stands here and
        // the list itself follows later.
        ClassHeader("QuestStats", InlineValueId());
        List(q.stats.enemiesKilled, "StringInt", &MessageWriter::WriteStringInt);
        String(q.dataName);
    }
    void WriteStringInt(const StringInt& s, int32_t id) {
        ClassHeader("StringInt", id);
        String(s.id);
        U32(s.count);
    }
    void WriteQuest(const QuestSaveData& q, int32_t id) {
        ClassHeader("QuestSaveData", id);
        U8(q.seen ? 1 : 0);
        String(q.dataName);
    }

    // --- lists ---
    template <class T>
    void List(const SaveListField<T>& list, const char* element, void (MessageWriter::*write)(const T&, int32_t)) {
        // For an inventory of two items the root gets a reference, then come in turn the list
        // record, its array with two references, and the two item records, with other queued
        // records in between.
        if (!list) return Null();
        auto [foundId, isNew] = Lookup({Key::Pointer, "list", &*list});
        int32_t id = foundId;
        Reference(id);
        if (!isNew) return;
        pending_.push_back([this, l = &*list, id, element, write] {
            ClassHeader(ListClassName(element), id);
            // Only a reference is written at this point and the lambda is queued, so the size and
            // version below land right behind that reference, not behind the array.
            ItemsReference(*l, element, [this, l, element, write](int32_t itemsId) {
                U8(uint8_t(RecordKind::BinaryArray));
                I32(itemsId);
                U8(0);  // single-dimensional
                I32(1);
                I32(l->WrittenCapacity());
                U8(uint8_t(BinaryType::Class));
                Text(element);
                I32(libraryId_);
                Elements(*l, [this, write](const T& value) { Object(&value, write); });
            });
            I32(int32_t(l->Size()));
            I32(l->version);
        });
    }

    // Works like List, but the array record names no element class, and the strings are written
    // straight into it, repeated ones as references.
    void StringList(const SaveListField<std::string>& list) {
        if (!list) return Null();
        auto [foundId, isNew] = Lookup({Key::Pointer, "list", &*list});
        int32_t id = foundId;
        Reference(id);
        if (!isNew) return;
        pending_.push_back([this, l = &*list, id] {
            ClassHeader(ListClassName("System.String"), id);
            ItemsReference(*l, "System.String", [this, l](int32_t itemsId) {
                U8(uint8_t(RecordKind::ArraySingleString));
                I32(itemsId);
                I32(l->WrittenCapacity());
                Elements(*l, [this](const std::string& value) { String(value); });
            });
            I32(int32_t(l->Size()));
            I32(l->version);
        });
    }

    template <class T, class Body>
    void ItemsReference(const SaveList<T>& list, const char* element, Body body) {
        // If activeQuests and finishedQuests both have a written capacity of 0, they share one
        // array, written once. A list emptied by Clear keeps its capacity, so it still gets an
        // array of its own, filled with nulls.
        Key key = list.WrittenCapacity() == 0 ? Key{Key::EmptyArray, element} : Key{Key::Pointer, "items", &list.elements};
        auto [foundId, isNew] = Lookup(std::move(key));
        int32_t id = foundId;
        Reference(id);
        if (isNew) pending_.push_back([body, id] { body(id); });
    }

    // Runs of nulls, inside the list and in the spare capacity, are written as one record.
    template <class T, class Each>
    void Elements(const SaveList<T>& list, Each each) {
        int32_t nulls = 0;
        for (const std::optional<T>& element : list.elements) {
            if (!element) {
                ++nulls;
                continue;
            }
            if (nulls) NullRun(nulls);
            nulls = 0;
            each(*element);
        }
        // Trailing null elements and spare capacity join into one run. Five items put in with Add
        // give a capacity of 8, hence a run of 3 after the fifth.
        nulls += list.WrittenCapacity() - int32_t(list.Size());
        if (nulls) NullRun(nulls);
    }
};

}  // namespace

// A new writer for each call starts the ids at 1 again with empty tables.
std::vector<uint8_t> EncodeSaveMessage(const GlobalSaveData& data) { return MessageWriter().Write(data); }

}  // namespace quorrin
