#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The class layouts of the save message: names, member order and member types are the file
// format, shared by the writer and the reader.
namespace quorrin::save_layout {

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

enum class RecordKind : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class Primitive : uint8_t {
    Boolean = 1,
    Byte = 2,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    UInt32 = 15,
};

struct MemberLayout {
    std::string name;
    BinaryType type;
    Primitive primitive = Primitive::Boolean;  // for Primitive and PrimitiveArray
    std::string typeName;                      // for SystemClass and Class
};

struct ClassLayout {
    std::string name;
    bool system = false;  // lists: written without a library
    std::vector<MemberLayout> members;
};

std::string ListClassName(std::string_view elementClass);
// The layout of a class of the save message, or null for a class that does not belong in it.
const ClassLayout* FindLayout(std::string_view className);
std::string Describe(const MemberLayout& member);

}  // namespace quorrin::save_layout
