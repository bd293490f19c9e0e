#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A fault in authored data, worded "file: field: what is wrong".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read-only view of one value in an authored JSON file, which knows its file and path so
// every fault names both. Accessors throw DataError.
class DataNode {
public:
    static DataNode Load(const std::filesystem::path& file);
    static DataNode Parse(const std::string& text, const std::string& fileName);

    const std::string& Path() const { return path_; }
    const std::string& File() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    bool Has(const std::string& key) const;
    DataNode operator[](const std::string& key) const;  // required member
    DataNode operator[](std::size_t index) const;
    std::size_t Size() const;                          // array length
    std::vector<DataNode> Items() const;               // array elements
    std::vector<std::string> Keys() const;             // object member names, in file order

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    std::string String() const;
    std::string NonEmptyString() const;
    double Number() const;
    float Float() const { return static_cast<float>(Number()); }
    float FloatAtLeast(float minimum) const;
    float FloatBetween(float lo, float hi) const;
    std::int64_t Integer() const;
    std::uint32_t Unsigned() const;
    int IntBetween(int lo, int hi) const;
    bool Bool() const;
    glm::vec3 Vec3() const;   // [x, y, z]
    glm::vec4 Colour() const; // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1

    // Optional members with a default.
    std::string String(const std::string& key, const std::string& fallback) const;
    double Number(const std::string& key, double fallback) const;
    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;

private:
    struct Document;
    DataNode(std::shared_ptr<const Document> doc, const void* value, std::string path);
    std::shared_ptr<const Document> doc_;
    const void* value_;  // the nlohmann value inside doc_
    std::string path_;
};

}  // namespace engine
