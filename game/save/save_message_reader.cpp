/*
 * Turns the bytes of a save message into a GlobalSaveData in two passes. MessageParser walks the
 * records through a bounds-checked Cursor and stores them as nodes found by id, comparing class
 * members with the save layouts. Once the references are known to resolve, RecordBuilder starts at
 * the root and copies typed values out, checking the record classes that the first pass left open.
 * The builder reads the parser's table in place, so parsing must finish first and the parser must
 * outlive the builder.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "game/save/save_layout.h"
#include "game/save/save_message.h"

namespace quorrin {

namespace {

using namespace save_layout;

// Reader limits: the file is untrusted input. Nothing is allocated for a declared count that
// the remaining bytes cannot hold, nesting is bounded, and the loaded record may not grow far
// beyond the file (shared strings and runs of nulls are copied out when the record is built).
constexpr int kMaxNesting = 32;
// Counts what is copied out, not what is read: a 1 MiB string referenced from 300 list elements
// takes little file space but would need 300 MiB once built, so it is refused.
constexpr size_t kMaxLoadedBytes = size_t(256) << 20;
// A flat charge in bytes for an element or object, on top of string and byte array contents. A
// list element that is an object pays it twice, once in Elements and once in Object, 128 in all.
constexpr size_t kElementCost = 64;

// What sits in one member or array slot. kind picks the field that counts: bits for a primitive,
// ref for an object id still to be looked up, node for an index into MessageParser::nodes, count
// for nulls.
struct Value {
    enum Kind : uint8_t { Null, Primitive, Reference, Node } kind = Null;
    uint32_t offset = 0;
    uint32_t count = 1;  // nulls in a run (array elements only)
    uint32_t node = 0;
    int32_t ref = 0;
    // Zero-extended when the file holds fewer than eight bytes; the builder casts to the type it
    // needs.
    uint64_t bits = 0;
};

// One record that has an id. layout is null for all but objects, and error messages use that to
// choose between a class name and a plain kind.
struct Node {
    enum Kind : uint8_t { Object, String, ObjectArray, StringArray, ByteArray } kind = Object;
    uint32_t offset = 0;
    const ClassLayout* layout = nullptr;  // objects
    std::string elementClass;             // object arrays
    int32_t length = 0;                   // arrays
    // Null runs stay folded here, so this can be shorter than length: 1,000 nulls may be a single
    // Value.
    std::vector<Value> values;            // members, or array elements with null runs
    std::string text;                     // strings
    std::vector<uint8_t> bytes;           // byte arrays
};

const char* KindName(Node::Kind kind) {
    switch (kind) {
        case Node::Object: return "an object";
        case Node::String: return "a string";
        case Node::ObjectArray: return "an object array";
        case Node::StringArray: return "a string array";
        case Node::ByteArray: return "a byte array";
    }
    return "a record";
}

// A forward-only reader over bytes it does not own. pos_ moves only after a bounds check, so it
// never passes the end and Remaining cannot wrap below zero.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }

    [[noreturn]] void Fail(const std::string& what) const { throw SaveFileError(what, pos_); }
    [[noreturn]] static void FailAt(size_t offset, const std::string& what) { throw SaveFileError(what, offset); }

    void Need(size_t n, const char* what) const {
        if (Remaining() < n) Fail(std::string("file ends inside ") + what);
    }
    uint8_t U8(const char* what) {
        Need(1, what);
        return bytes_[pos_++];
    }
    // The bytes are copied as they lie, in the machine's own byte order; memcpy is used because
    // pos_ need not be aligned for T.
    template <class T>
    T Fixed(const char* what) {
        Need(sizeof(T), what);
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    int32_t I32(const char* what) { return Fixed<int32_t>(what); }
    int32_t Count(const char* what) {
        size_t at = pos_;
        int32_t n = I32(what);
        if (n < 0) FailAt(at, std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }
    // The length prefix holds seven bits per byte, lowest first, and a set high bit means another
    // byte follows. AC 02 gives 0x2C plus 2 << 7, so 44 + 256 = 300 bytes of text.
    std::string Text(const char* what) {
        size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) FailAt(at, std::string("bad length prefix of ") + what);
            uint8_t b = U8(what);
            // The fifth byte may add only three bits, which keeps the length at or below 2^31 - 1.
            // A continuation bit on it is caught by the shift test on the next round.
            if (shift == 28 && (b & 0x78)) FailAt(at, std::string("length of ") + what + " out of range");
            length |= uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        Need(length, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }
    std::span<const uint8_t> Take(size_t n, const char* what) {
        Need(n, what);
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// First pass: the records of the message into a table of nodes by id, checked against the
// layouts of the save classes.
class MessageParser {
public:
    explicit MessageParser(std::span<const uint8_t> bytes) : in_(bytes) {}

    // Filled in the order records end, so an inline child comes before its parent. The vector may
    // move while Parse runs, so hold indices, not pointers, until it returns.
    std::vector<Node> nodes;
    std::unordered_map<int32_t, uint32_t> ids;
    int32_t rootId = 0;

    // Only the end record leaves the loop normally; running out of bytes before it fails in U8.
    // References are checked last because a record may point to one that comes later.
    void Parse() {
        ReadHeader();
        for (;;) {
            size_t at = in_.Offset();
            auto kind = RecordKind(in_.U8("a record"));
            if (kind == RecordKind::MessageEnd) break;
            if (kind == RecordKind::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsNodeRecord(kind)) Cursor::FailAt(at, "record kind " + std::to_string(int(kind)) + " not allowed here");
            ReadNode(kind, at, 0);
        }
        CheckReferences();
    }

private:
    Cursor in_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Layouts by the id of the object that spelled them out in full, for later ClassWithId
    // records.
    std::unordered_map<int32_t, const ClassLayout*> metadata_;

    static bool IsNodeRecord(RecordKind k) {
        switch (k) {
            case RecordKind::ClassWithId:
            case RecordKind::SystemClassWithMembersAndTypes:
            case RecordKind::ClassWithMembersAndTypes:
            case RecordKind::BinaryObjectString:
            case RecordKind::BinaryArray:
            case RecordKind::ArraySinglePrimitive:
            case RecordKind::ArraySingleString: return true;
            default: return false;
        }
    }

    void ReadHeader() {
        if (in_.Remaining() == 0) in_.Fail("empty file");
        if (in_.U8("the header") != uint8_t(RecordKind::SerializedStreamHeader))
            Cursor::FailAt(0, "not a save file: no serialization header");
        rootId = in_.I32("the header");
        size_t at = in_.Offset();
        int32_t headerId = in_.I32("the header");
        int32_t major = in_.I32("the header");
        int32_t minor = in_.I32("the header");
        (void)headerId;
        if (major != 1 || minor != 0)
            Cursor::FailAt(at, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }

    // Any library name is stored; CheckLibrary judges it when a class uses it. Library ids have
    // their own table, so one may equal an object id.
    void ReadLibrary() {
        size_t at = in_.Offset();
        int32_t id = in_.I32("a library record");
        std::string name = in_.Text("a library name");
        if (!libraries_.emplace(id, std::move(name)).second)
            Cursor::FailAt(at, "library id " + std::to_string(id) + " defined twice");
    }

    // Gives a finished node its id and its place in the table. Callers run it last, after any
    // children are read, so no reference into nodes is held across a push_back.
    uint32_t Register(int32_t id, size_t at, Node node) {
        if (id == 0) Cursor::FailAt(at, "object id 0");
        node.offset = uint32_t(at);
        uint32_t index = uint32_t(nodes.size());
        if (!ids.emplace(id, index).second) Cursor::FailAt(at, "object id " + std::to_string(id) + " defined twice");
        nodes.push_back(std::move(node));
        return index;
    }

    // depth counts the inline records around this one: 0 at the top level, 32 still accepted, 33
    // refused. This bounds the recursion through ReadMembers and ReadElements, and with it the
    // stack.
    uint32_t ReadNode(RecordKind kind, size_t at, int depth) {
        if (depth > kMaxNesting) Cursor::FailAt(at, "records nested too deeply");
        switch (kind) {
            case RecordKind::ClassWithId: return ReadClassWithId(at, depth);
            case RecordKind::SystemClassWithMembersAndTypes: return ReadClass(at, depth, true);
            case RecordKind::ClassWithMembersAndTypes: return ReadClass(at, depth, false);
            case RecordKind::BinaryObjectString: {
                int32_t id = in_.I32("a string record");
                Node n;
                n.kind = Node::String;
                n.text = in_.Text("a string");
                return Register(id, at, std::move(n));
            }
            case RecordKind::BinaryArray: return ReadBinaryArray(at, depth);
            case RecordKind::ArraySingleString: {
                int32_t id = in_.I32("a string array");
                Node n;
                n.kind = Node::StringArray;
                n.length = in_.Count("array length");
                ReadElements(n, depth);
                return Register(id, at, std::move(n));
            }
            case RecordKind::ArraySinglePrimitive: {
                int32_t id = in_.I32("a primitive array");
                Node n;
                n.kind = Node::ByteArray;
                n.length = in_.Count("array length");
                size_t typeAt = in_.Offset();
                if (in_.U8("a primitive array") != uint8_t(Primitive::Byte))
                    Cursor::FailAt(typeAt, "primitive array of a type other than Byte");
                auto raw = in_.Take(size_t(n.length), "a byte array");
                n.bytes.assign(raw.begin(), raw.end());
                return Register(id, at, std::move(n));
            }
            default: Cursor::FailAt(at, "record kind " + std::to_string(int(kind)) + " not allowed here");
        }
    }

    // Repeats no names or types but points to the id of an earlier full record, whose layout was
    // already checked. Such an object is not entered in metadata_, so it cannot serve as the
    // pattern for another.
    uint32_t ReadClassWithId(size_t at, int depth) {
        int32_t id = in_.I32("a class record");
        size_t metaAt = in_.Offset();
        int32_t metadataId = in_.I32("a class record");
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end())
            Cursor::FailAt(metaAt, "class record refers to unknown class layout " + std::to_string(metadataId));
        return ReadMembers(id, at, it->second, depth);
    }

    // Member information comes in three runs: all names, then all type bytes, then the details of
    // those types that have them. A library class ends with its library id; a system class has
    // none.
    uint32_t ReadClass(size_t at, int depth, bool system) {
        int32_t id = in_.I32("a class record");
        size_t nameAt = in_.Offset();
        std::string name = in_.Text("a class name");
        const ClassLayout* layout = FindLayout(name);
        if (!layout) Cursor::FailAt(nameAt, "unknown class '" + name + "'");
        if (layout->system != system)
            Cursor::FailAt(at, "class '" + name + "' written as " + (system ? "a system class" : "a library class"));
        size_t membersAt = in_.Offset();
        int32_t count = in_.Count("member count");
        // Each name takes at least its one-byte prefix, so a count above the bytes left cannot be
        // true; testing it first bounds the vector.
        if (size_t(count) > in_.Remaining()) in_.Fail("member count " + std::to_string(count) + " beyond end of file");
        std::vector<MemberLayout> found(static_cast<size_t>(count));
        for (auto& m : found) m.name = in_.Text("a member name");
        for (auto& m : found) {
            size_t typeAt = in_.Offset();
            uint8_t t = in_.U8("member types");
            if (t > uint8_t(BinaryType::PrimitiveArray)) Cursor::FailAt(typeAt, "unknown member type " + std::to_string(t));
            m.type = BinaryType(t);
        }
        for (auto& m : found) {
            if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
                m.primitive = Primitive(in_.U8("member type information"));
            if (m.type == BinaryType::SystemClass) m.typeName = in_.Text("member type information");
            if (m.type == BinaryType::Class) {
                m.typeName = in_.Text("member type information");
                CheckLibrary(in_.I32("member type information"));
            }
        }
        if (!system) CheckLibrary(in_.I32("a class record"));
        CheckMembers(*layout, found, membersAt);
        // Stored before the members are read, since a record nested in them may already refer to
        // this layout.
        metadata_[id] = layout;
        return ReadMembers(id, at, layout, depth);
    }

    // The library record must come before the class that uses it, and only the game's library
    // passes. List classes are instead held to the full name that FindLayout knows.
    void CheckLibrary(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) in_.Fail("class refers to unknown library " + std::to_string(id));
        if (it->second != kGameLibrary) in_.Fail("class from foreign library '" + it->second + "'");
    }

    static void CheckMembers(const ClassLayout& layout, const std::vector<MemberLayout>& found, size_t at) {
        bool same = found.size() == layout.members.size();
        // same starts out false when the counts differ, so the loop is skipped and
        // layout.members[i] stays in range.
        for (size_t i = 0; same && i < found.size(); ++i) {
            const MemberLayout& a = found[i];
            const MemberLayout& b = layout.members[i];
            same = a.name == b.name && a.type == b.type && a.typeName == b.typeName &&
                   ((a.type != BinaryType::Primitive && a.type != BinaryType::PrimitiveArray) || a.primitive == b.primitive);
        }
        if (same) return;
        std::string message = "class '" + layout.name + "' has members";
        for (const auto& m : found) message += " " + Describe(m);
        message += "; expected";
        for (const auto& m : layout.members) message += " " + Describe(m);
        Cursor::FailAt(at, message);
    }

    // Reads one value for each layout member, in layout order, which lets the builder index values
    // without a size check. The node stays local until then, as reading members can grow nodes.
    // Whether an inline record has the right class is left to the second pass.
    uint32_t ReadMembers(int32_t id, size_t at, const ClassLayout* layout, int depth) {
        Node n;
        n.kind = Node::Object;
        n.layout = layout;
        n.values.reserve(layout->members.size());
        for (const MemberLayout& m : layout->members)
            n.values.push_back(m.type == BinaryType::Primitive ? ReadPrimitive(m.primitive) : ReadReference(depth, false));
        return Register(id, at, std::move(n));
    }

    Value ReadPrimitive(Primitive p) {
        Value v;
        v.kind = Value::Primitive;
        v.offset = uint32_t(in_.Offset());
        switch (p) {
            case Primitive::Boolean: v.bits = in_.U8("a boolean") ? 1 : 0; break;
            case Primitive::Int64: v.bits = in_.Fixed<uint64_t>("an Int64"); break;
            // Int32, UInt32 and Single, the other primitives that layouts use as plain members,
            // take four bytes each. A primitive of another width needs its own case.
            default: v.bits = in_.Fixed<uint32_t>("a 32-bit value"); break;
        }
        return v;
    }

    // A member or element that is not a primitive: null, a reference or an inline record.
    Value ReadReference(int depth, bool inArray) {
        for (;;) {
            Value v;
            v.offset = uint32_t(in_.Offset());
            auto kind = RecordKind(in_.U8("a member value"));
            switch (kind) {
                // A library record may stand in front of a value; it is stored and the loop goes
                // on to the value itself.
                case RecordKind::BinaryLibrary: ReadLibrary(); continue;
                case RecordKind::ObjectNull: return v;
                case RecordKind::ObjectNullMultiple256:
                case RecordKind::ObjectNullMultiple:
                    if (!inArray) Cursor::FailAt(v.offset, "run of nulls outside an array");
                    v.count = kind == RecordKind::ObjectNull ? 1
                              : kind == RecordKind::ObjectNullMultiple256 ? in_.U8("a null run")
                                                                          : uint32_t(in_.Count("null run"));
                    return v;
                case RecordKind::MemberReference:
                    v.kind = Value::Reference;
                    v.ref = in_.I32("a reference");
                    return v;
                default:
                    if (!IsNodeRecord(kind))
                        Cursor::FailAt(v.offset, "record kind " + std::to_string(int(kind)) + " not allowed here");
                    v.kind = Value::Node;
                    v.node = ReadNode(kind, v.offset, depth + 1);
                    return v;
            }
        }
    }

    uint32_t ReadBinaryArray(size_t at, int depth) {
        int32_t id = in_.I32("an array record");
        size_t shapeAt = in_.Offset();
        uint8_t shape = in_.U8("an array record");
        int32_t rank = in_.I32("an array record");
        if (shape != 0 || rank != 1) Cursor::FailAt(shapeAt, "only single-dimensional arrays belong in a save");
        Node n;
        n.length = in_.Count("array length");
        size_t typeAt = in_.Offset();
        auto type = BinaryType(in_.U8("an array record"));
        if (type == BinaryType::Class) {
            n.kind = Node::ObjectArray;
            n.elementClass = in_.Text("an array element class");
            CheckLibrary(in_.I32("an array record"));
        } else if (type == BinaryType::String) {
            n.kind = Node::StringArray;
        } else {
            Cursor::FailAt(typeAt, "array of element type " + std::to_string(int(type)) + " does not belong in a save");
        }
        ReadElements(n, depth);
        return Register(id, at, std::move(n));
    }

    void ReadElements(Node& n, int depth) {
        // Each value takes at least one byte, so the bytes left cap the reservation when the
        // declared length is false.
        n.values.reserve(std::min(size_t(n.length), in_.Remaining()));
        // filled counts slots, not values. For length 5, an object, a run of 3 nulls and an object
        // take it to 1, 4 and 5 with three values stored; a run of 5 after the first object is
        // refused, as only 4 slots are left.
        for (int64_t filled = 0; filled < n.length;) {
            Value v = ReadReference(depth, true);
            if (v.kind == Value::Null) {
                if (v.count == 0 || v.count > uint64_t(n.length - filled))
                    Cursor::FailAt(v.offset, "run of " + std::to_string(v.count) + " nulls does not fit the array");
            }
            filled += v.kind == Value::Null ? v.count : 1;
            n.values.push_back(v);
        }
    }

    // After this, ids.at in RecordBuilder cannot miss. Offset 1 is where the root id stands, right
    // after the header byte.
    void CheckReferences() const {
        if (!ids.count(rootId)) Cursor::FailAt(1, "root object " + std::to_string(rootId) + " missing");
        for (const Node& n : nodes)
            for (const Value& v : n.values)
                if (v.kind == Value::Reference && !ids.count(v.ref))
                    Cursor::FailAt(v.offset, "reference to missing object " + std::to_string(v.ref));
    }
};

// Second pass: the typed record from the node table. Every step expects one class, so the
// walk is as deep as the record types nest and a reference cycle cannot loop.
class RecordBuilder {
public:
    explicit RecordBuilder(const MessageParser& parsed) : p_(parsed) {}

    // Indices follow the order of GlobalSaveData in BuildLayouts, and ReadMembers has made sure
    // all 15 exist. A null list stays distinct from a list with no elements; a null combatStats or
    // questStats leaves the field as it was constructed.
    GlobalSaveData Root() {
        const Node& root = p_.nodes[p_.ids.at(p_.rootId)];
        if (root.kind != Node::Object || root.layout->name != "GlobalSaveData")
            Cursor::FailAt(root.offset, std::string("root is ") +
                                            (root.layout ? "a '" + root.layout->name + "'" : KindName(root.kind)) +
                                            ", not a GlobalSaveData");
        const auto& m = root.values;
        GlobalSaveData d;
        d.gold = U32(m[0]);
        d.inventory = List<ItemInfo>(m[1], "ItemInfo", &RecordBuilder::Item);
        d.timeShrines = List<TimeShrineSaveData>(m[2], "TimeShrineSaveData", &RecordBuilder::Shrine);
        d.seenTutorials = StringList(m[3]);
        d.ownedBuildings = List<BuildingSaveData>(m[4], "BuildingSaveData", &RecordBuilder::Building);
        d.protectiveRadius = std::bit_cast<float>(U32(m[5]));
        if (const Node* n = Object(m[6], "CombatStats")) d.combatStats = Combat(*n);
        d.camels = List<CamelSaveData>(m[7], "CamelSaveData", &RecordBuilder::Camel);
        d.muteMusic = m[8].bits != 0;
        d.friends = List<FriendSaveData>(m[9], "FriendSaveData", &RecordBuilder::Friend);
        if (const Node* n = Object(m[10], "QuestStatsSaveData")) d.questStats = QuestStatsRecord(*n);
        d.activeQuests = List<QuestSaveData>(m[11], "QuestSaveData", &RecordBuilder::Quest);
        d.finishedQuests = List<QuestSaveData>(m[12], "QuestSaveData", &RecordBuilder::Quest);
        d.bossLevel = U32(m[13]);
        d.dataName = String(m[14]);
        return d;
    }

private:
    const MessageParser& p_;
    size_t loaded_ = 0;

    // Called before the copy it pays for, so the limit stops the allocation too. A shared node is
    // charged again on each visit, because each visit copies it.
    void Charge(size_t bytes, uint32_t offset) {
        loaded_ += bytes;
        if (loaded_ > kMaxLoadedBytes) Cursor::FailAt(offset, "record expands beyond the reader's limit");
    }

    static uint32_t U32(const Value& v) { return uint32_t(v.bits); }

    // One step is enough, as an id maps straight to a node and never to another reference.
    const Node* Deref(const Value& v) const {
        if (v.kind == Value::Null) return nullptr;
        if (v.kind == Value::Reference) return &p_.nodes[p_.ids.at(v.ref)];
        return &p_.nodes[v.node];
    }

    [[noreturn]] static void Mismatch(const Node& n, const std::string& expected) {
        std::string found = n.layout ? "a '" + n.layout->name + "'" : KindName(n.kind);
        Cursor::FailAt(n.offset, "expected " + expected + ", found " + found);
    }

    // Passes null through and fails for a node of any other kind or class, so a caller that gets a
    // node may index its values by the layout of className.
    const Node* Object(const Value& v, const std::string& className) {
        const Node* n = Deref(v);
        if (!n) return nullptr;
        if (n->kind != Node::Object || n->layout->name != className) Mismatch(*n, "a '" + className + "'");
        Charge(kElementCost, n->offset);
        return n;
    }
    // For nested records that cannot be absent: ResourceStruct, FriendStats and QuestStats.
    const Node& Value_(const Value& v, const std::string& className) {
        const Node* n = Object(v, className);
        if (!n) Cursor::FailAt(v.offset, "null where a '" + className + "' value is held inline");
        return *n;
    }

    SaveString String(const Value& v) {
        const Node* n = Deref(v);
        if (!n) return std::nullopt;
        if (n->kind != Node::String) Mismatch(*n, "a string");
        Charge(n->text.size(), n->offset);
        return n->text;
    }

    // The list and its array are separate records, so each is checked: the list by its generic
    // name, the array by elementClass. build turns one element node into a T, and null elements
    // are handled before it is called.
    template <class T>
    SaveListField<T> List(const Value& v, const std::string& element, T (RecordBuilder::*build)(const Node&)) {
        const Node* list = Object(v, ListClassName(element));
        if (!list) return std::nullopt;
        const Node* items = Items(*list, Node::ObjectArray);
        if (items->elementClass != element) Mismatch(*items, "an array of '" + element + "'");
        return Elements<T>(*list, *items, [&](const Value& e) -> std::optional<T> {
            const Node* n = Object(e, element);
            if (!n) return std::nullopt;
            return (this->*build)(*n);
        });
    }

    SaveListField<std::string> StringList(const Value& v) {
        const Node* list = Object(v, ListClassName("System.String"));
        if (!list) return std::nullopt;
        const Node* items = Items(*list, Node::StringArray);
        return Elements<std::string>(*list, *items, [&](const Value& e) { return String(e); });
    }

    // Null is an error here, unlike a null list: even an empty list must have its array.
    const Node* Items(const Node& list, Node::Kind kind) {
        const Node* items = Deref(list.values[0]);
        if (!items) Cursor::FailAt(list.offset, "list without an items array");
        if (items->kind != kind) Mismatch(*items, KindName(kind));
        return items;
    }

    // Copies the first size slots and drops the rest, keeping the array length as capacity.
    // ReadElements has filled the whole length, so size elements are sure to be found.
    template <class T, class Build>
    SaveList<T> Elements(const Node& list, const Node& items, Build build) {
        int32_t size = int32_t(list.values[1].bits);
        if (size < 0 || size > items.length)
            Cursor::FailAt(list.values[1].offset, "list size " + std::to_string(size) + " outside its array of " +
                                                      std::to_string(items.length));
        SaveList<T> out;
        out.capacity = items.length;
        out.version = int32_t(list.values[2].bits);
        for (const Value& e : items.values) {
            if (int32_t(out.elements.size()) == size) break;
            if (e.kind == Value::Null) {
                // Cuts a run that reaches past size. With size 2, an object and a run of 3 nulls
                // give min(3, 2 - 1) = 1, so the result is that object and one default element.
                uint32_t nulls = std::min<uint32_t>(e.count, uint32_t(size - int32_t(out.elements.size())));
                // A run of 5,000,000 nulls is charged 320,000,000 bytes, above the limit of
                // 268,435,456, and fails before the resize.
                Charge(size_t(nulls) * kElementCost, e.offset);
                out.elements.resize(out.elements.size() + nulls);
                continue;
            }
            Charge(kElementCost, e.offset);
            out.elements.push_back(build(e));
        }
        return out;
    }

    CombatStats Combat(const Node& n) {
        CombatStats s;
        s.healthLevel = U32(n.values[0]);
        s.damageLevel = U32(n.values[1]);
        s.castRateLevel = U32(n.values[2]);
        s.critChanceLevel = U32(n.values[3]);
        return s;
    }
    ItemInfo Item(const Node& n) {
        ItemInfo item;
        item.data.resourceName = String(Value_(n.values[0], "ResourceStruct").values[0]);
        // Back to signed through 32 bits: FFFFFFFF in the file gives -1, not 4294967295.
        item.amount = int32_t(U32(n.values[1]));
        item.dataName = String(n.values[2]);
        return item;
    }
    TimeShrineSaveData Shrine(const Node& n) {
        TimeShrineSaveData s;
        s.active = n.values[0].bits != 0;
        s.activationTime = int64_t(n.values[1].bits);
        if (const Node* guid = Deref(n.values[2])) {
            if (guid->kind != Node::ByteArray) Mismatch(*guid, "a byte array");
            Charge(guid->bytes.size(), guid->offset);
            s.guid = guid->bytes;
        }
        s.dataName = String(n.values[3]);
        return s;
    }
    BuildingSaveData Building(const Node& n) {
        BuildingSaveData b(String(n.values[0]), U32(n.values[1]));
        // Set after construction, so the file's value, null included, replaces whatever the
        // constructor put there. Camel and Friend do the same.
        b.dataName = String(n.values[2]);
        return b;
    }
    CamelSaveData Camel(const Node& n) {
        CamelSaveData c(String(n.values[0]), String(n.values[1]));
        c.dataName = String(n.values[2]);
        return c;
    }
    FriendSaveData Friend(const Node& n) {
        const Node& s = Value_(n.values[0], "FriendStats");
        // Filled by position, so the fields of FriendStats must be declared in the order the
        // layout lists them.
        FriendSaveData f(FriendStats{U32(s.values[0]), U32(s.values[1]), U32(s.values[2]), U32(s.values[3])});
        f.dataName = String(n.values[1]);
        return f;
    }
    QuestStatsSaveData QuestStatsRecord(const Node& n) {
        QuestStatsSaveData q;
        const Node& stats = Value_(n.values[0], "QuestStats");
        q.stats.enemiesKilled = List<StringInt>(stats.values[0], "StringInt", &RecordBuilder::Kills);
        q.dataName = String(n.values[1]);
        return q;
    }
    StringInt Kills(const Node& n) { return StringInt{String(n.values[0]), U32(n.values[1])}; }
    QuestSaveData Quest(const Node& n) { return QuestSaveData(n.values[0].bits != 0, String(n.values[1])); }
};

}  // namespace

// The size test comes first because nodes and values store offsets in 32 bits. The whole span
// counts toward the limit, even bytes after the end record that the parser would not reach. The
// result holds copies, so the input may be released after the return.
GlobalSaveData DecodeSaveMessage(std::span<const uint8_t> bytes) {
    if (bytes.size() > MaxSaveMessageBytes) throw SaveFileError(TooLargeMessage(bytes.size()));
    MessageParser parser(bytes);
    parser.Parse();
    return RecordBuilder(parser).Root();
}

}  // namespace quorrin
