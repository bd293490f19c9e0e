/*
 * Parses JSON text into a shared document and hands out small views of it, each made of a pointer
 * to one value and the path that led there. Load feeds Parse, Parse makes the root view, and the
 * index operators step from a view to its children. The typed accessors check the kind of value
 * first and report a mismatch through Fail, which puts file and path before the problem. The
 * document is const once parsed, and each view shares ownership of it, so the raw pointers stay
 * valid while a view lives.
 */
#include "engine/core/data_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

using Json = nlohmann::ordered_json;

struct DataNode::Document {
    std::string file;
    // An ordered_json keeps members in the order of the text, which Keys relies on.
    Json root;
};

namespace {
// The void pointer keeps the JSON library out of the header. The cast holds only because value_ is
// set to nothing but the address of a Json inside doc_.
const Json& J(const void* v) { return *static_cast<const Json*>(v); }

const char* TypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::binary: return "binary";
        case Json::value_t::discarded: return "nothing";
        // The library has separate kinds for signed, unsigned and floating numbers; all three end
        // up here.
        default: return "a number";
    }
}
}  // namespace

DataNode::DataNode(std::shared_ptr<const Document> doc, const void* value, std::string path)
    : doc_(std::move(doc)), value_(value), path_(std::move(path)) {}

DataNode DataNode::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.filename().string() + ": (file): cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    auto doc = std::make_shared<Document>();
    doc->file = fileName;
    try {
        doc->root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw DataError(fileName + ": (file): not valid JSON (" + e.what() + ")");
    }
    // Must be taken before doc is moved from. Moving the shared_ptr leaves the Document where it
    // is, so the address stays right.
    const void* root = &doc->root;
    return DataNode(std::move(doc), root, "");
}

const std::string& DataNode::File() const { return doc_->file; }

void DataNode::Fail(const std::string& problem) const {
    // The root view has an empty path and is shown as "(root)"; a deeper one reads like
    // "ships.json: guns[1].name: is missing".
    throw DataError(doc_->file + ": " + (path_.empty() ? std::string("(root)") : path_) + ": " + problem);
}

bool DataNode::IsNull() const { return J(value_).is_null(); }
bool DataNode::IsObject() const { return J(value_).is_object(); }
bool DataNode::IsArray() const { return J(value_).is_array(); }

// Gives false on a non-object instead of throwing. A member whose value is null still counts as
// present.
bool DataNode::Has(const std::string& key) const { return IsObject() && J(value_).contains(key); }

DataNode DataNode::operator[](const std::string& key) const {
    if (!IsObject()) Fail(std::string("must be an object, not ") + TypeName(J(value_)));
    auto it = J(value_).find(key);
    std::string path = path_.empty() ? key : path_ + "." + key;
    // The temporary view exists only to carry the child's path into the message, so the error
    // names the missing member and not its parent.
    if (it == J(value_).end()) DataNode(doc_, value_, path).Fail("is missing");
    return DataNode(doc_, &*it, path);
}

DataNode DataNode::operator[](std::size_t index) const {
    if (!IsArray()) Fail(std::string("must be an array, not ") + TypeName(J(value_)));
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= J(value_).size()) DataNode(doc_, value_, path).Fail("is missing");
    return DataNode(doc_, &J(value_)[index], path);
}

std::size_t DataNode::Size() const {
    if (!IsArray()) Fail(std::string("must be an array, not ") + TypeName(J(value_)));
    return J(value_).size();
}

std::vector<DataNode> DataNode::Items() const {
    std::vector<DataNode> items;
    // Size throws on a non-array before the first element is reached.
    for (std::size_t i = 0, n = Size(); i < n; ++i) items.push_back((*this)[i]);
    return items;
}

std::vector<std::string> DataNode::Keys() const {
    if (!IsObject()) Fail(std::string("must be an object, not ") + TypeName(J(value_)));
    std::vector<std::string> keys;
    for (auto it = J(value_).begin(); it != J(value_).end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string DataNode::String() const {
    if (!J(value_).is_string()) Fail(std::string("must be a string, not ") + TypeName(J(value_)));
    return J(value_).get<std::string>();
}

std::string DataNode::NonEmptyString() const {
    std::string s = String();
    if (s.empty()) Fail("must not be empty");
    return s;
}

double DataNode::Number() const {
    if (!J(value_).is_number()) Fail(std::string("must be a number, not ") + TypeName(J(value_)));
    double v = J(value_).get<double>();
    if (!std::isfinite(v)) Fail("must be a finite number");
    return v;
}

float DataNode::FloatAtLeast(float minimum) const {
    float v = Float();
    if (v < minimum) Fail("must be at least " + std::to_string(minimum));
    return v;
}

float DataNode::FloatBetween(float lo, float hi) const {
    float v = Float();
    if (!(v >= lo && v <= hi)) {
        std::ostringstream range;
        range << "must lie between " << lo << " and " << hi;
        Fail(range.str());
    }
    return v;
}

std::int64_t DataNode::Integer() const {
    const Json& j = J(value_);
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Accepts whole numbers written as floats: 3.0 or 1e3 pass, 2.5 does not. The bound lies
        // just under 2^53, below which a double holds every whole number exactly, and keeps the
        // cast in range.
        if (std::floor(d) == d && std::abs(d) < 9.0e15) return static_cast<std::int64_t>(d);
    }
    Fail(std::string("must be a whole number, not ") + (j.is_number() ? "a fraction" : TypeName(j)));
}

std::uint32_t DataNode::Unsigned() const {
    std::int64_t v = Integer();
    // The range is checked on the 64-bit value, before the cast could wrap it.
    if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) Fail("must be between 0 and 4294967295");
    return static_cast<std::uint32_t>(v);
}

int DataNode::IntBetween(int lo, int hi) const {
    std::int64_t v = Integer();
    if (v < lo || v > hi) Fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<int>(v);
}

bool DataNode::Bool() const {
    if (!J(value_).is_boolean()) Fail(std::string("must be true or false, not ") + TypeName(J(value_)));
    return J(value_).get<bool>();
}

glm::vec3 DataNode::Vec3() const {
    // IsArray comes first because Size would throw its own, less specific message on a non-array.
    if (!IsArray() || Size() != 3) Fail("must be an array of three numbers [x, y, z]");
    return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

glm::vec4 DataNode::Colour() const {
    const Json& j = J(value_);
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Checking each digit here means stoi below cannot throw or stop early.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Channel i starts at character 1 + 2 * i: in "#ff8000" channel 1 is "80", so 128 / 255,
        // about 0.502. Six digits leave alpha at 1.
        auto channel = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.f; };
        return {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.f};
    }
    if (IsArray() && (Size() == 3 || Size() == 4)) {
        // Starting from all ones gives a three-element array an alpha of 1.
        glm::vec4 c(1.f);
        for (std::size_t i = 0; i < Size(); ++i) {
            float v = (*this)[i].Float();
            // Fails on the element's view, so the path ends in its index, such as "tint[2]".
            if (v < 0 || v > 1) (*this)[i].Fail("must be between 0 and 1");
            c[static_cast<int>(i)] = v;
        }
        return c;
    }
    Fail("must be a colour \"#rrggbb\" or [r, g, b] with channels in 0..1");
}

// In this and the overloads below, the fallback stands in only for an absent member or a
// non-object node. A member that is present with the wrong kind, null included, still throws.
std::string DataNode::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? (*this)[key].String() : fallback;
}
double DataNode::Number(const std::string& key, double fallback) const {
    return Has(key) ? (*this)[key].Number() : fallback;
}
float DataNode::Float(const std::string& key, float fallback) const {
    return Has(key) ? (*this)[key].Float() : fallback;
}
bool DataNode::Bool(const std::string& key, bool fallback) const {
    return Has(key) ? (*this)[key].Bool() : fallback;
}

}  // namespace engine
