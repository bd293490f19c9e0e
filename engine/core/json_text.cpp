/*
 * Turns JSON text into StateValue trees and back. Reading feeds the parser's events to a handler
 * that keeps a stack of the arrays and objects still open; a finished value goes into the
 * innermost one, or becomes the root when none is open. A handler method that returns false ends
 * the parse, and the recorded reason is then thrown as a JsonTextError. Writing converts the tree
 * recursively to the library's own JSON type, which prints itself.
 */
#include "engine/core/json_text.h"

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Builds StateValues straight from the parser's events, with an explicit stack: the depth and
// the number of values are counted as they come, and a text over either bound stops at once.
class Builder : public nlohmann::json_sax<Json> {
public:
    explicit Builder(const JsonLimits& limits) : limits_(limits) {}

    StateValue root;
    std::string problem;

    bool null() override { return Add(StateValue()); }
    bool boolean(bool value) override { return Add(StateValue(value)); }
    bool number_integer(number_integer_t value) override { return Add(StateValue(std::int64_t(value))); }
    // The parser reports integers without a minus sign here, so 5 ends up as an Integer. Above
    // INT64_MAX the cast could not keep the value, so 9223372036854775809 becomes a Real, rounded
    // to 9223372036854775808.
    bool number_unsigned(number_unsigned_t value) override {
        if (value > std::uint64_t(INT64_MAX)) return Add(StateValue(double(value)));
        return Add(StateValue(std::int64_t(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(StateValue(double(value))); }
    bool string(string_t& value) override { return Add(StateValue(std::move(value))); }
    bool binary(binary_t&) override { return Stop("binary values are not JSON"); }

    bool start_object(std::size_t) override { return Open(StateValue::Object()); }
    // The name waits in the open object until its value is complete. A nested object has its own
    // slot, so its keys don't overwrite this one.
    bool key(string_t& name) override {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(StateValue::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        (void)e;
        if (problem.empty()) problem = "not valid JSON at byte " + std::to_string(position);
        return false;
    }

private:
    struct Open_ {
        StateValue value;
        std::string key;
        std::unordered_map<std::string, std::size_t> members;  // key -> index, for objects
    };

    bool Stop(const std::string& why) {
        if (problem.empty()) problem = why;
        return false;
    }

    bool Count() {
        if (++values_ <= limits_.maxValues) return true;
        return Stop("more than " + std::to_string(limits_.maxValues) + " values");
    }

    bool Add(StateValue value) {
        if (!Count()) return false;
        Place(std::move(value));
        return true;
    }

    bool Open(StateValue value) {
        if (!Count()) return false;
        // Tested before the push: with maxDepth 16, the sixteenth container opens at size 15 and
        // the seventeenth is refused at size 16.
        if (open_.size() >= limits_.maxDepth)
            return Stop("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        open_.push_back({std::move(value), {}, {}});
        return true;
    }

    bool Close() {
        // The container is moved out and popped first, so that Place finds its parent on top of
        // the stack and not the container itself.
        StateValue done = std::move(open_.back().value);
        open_.pop_back();
        Place(std::move(done));
        return true;
    }

    void Place(StateValue value) {
        if (open_.empty()) {
            root = std::move(value);
            return;
        }
        Open_& parent = open_.back();
        if (parent.value.GetKind() == StateValue::Kind::Array) {
            parent.value.Push(std::move(value));
            return;
        }
        // A repeated key keeps its last value, without a search through the members so far.
        auto [at, added] = parent.members.emplace(parent.key, parent.value.Size());
        // With keys a, b, a and values 1, 2, 3, the third emplace finds a at index 0 and adds
        // nothing, so 3 replaces 1 and the order stays a, b.
        if (added)
            parent.value.AppendMember(std::move(parent.key), std::move(value));
        else
            parent.value.MemberAt(at->second) = std::move(value);
    }

    const JsonLimits& limits_;
    std::vector<Open_> open_;
    std::size_t values_ = 0;
};

Json ToJson(const StateValue& value) {
    switch (value.GetKind()) {
        case StateValue::Kind::Null: return nullptr;
        case StateValue::Kind::Bool: return value.AsBool();
        case StateValue::Kind::Integer: return value.AsInteger();
        case StateValue::Kind::Real: {
            double number = value.AsNumber();
            // JSON has no infinity or NaN, so such a number is written as null and reads back as
            // Null.
            if (!std::isfinite(number)) return nullptr;
            return number;
        }
        case StateValue::Kind::Text: return value.AsText();
        case StateValue::Kind::Array: {
            Json array = Json::array();
            for (const auto& item : value.Items()) array.push_back(ToJson(item));
            return array;
        }
        case StateValue::Kind::Object: {
            Json object = Json::object();
            for (std::size_t i = 0; i < value.Size(); ++i) object[value.Keys()[i]] = ToJson(value.Items()[i]);
            return object;
        }
    }
    return nullptr;
}

}  // namespace

StateValue ParseJsonText(std::string_view text, const JsonLimits& limits) {
    Builder builder(limits);
    // The last argument asks for strict parsing: anything but whitespace after the document is an
    // error.
    const bool whole = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    if (!whole) {
        if (builder.problem.empty()) builder.problem = "not valid JSON";
        throw JsonTextError(builder.problem);
    }
    return std::move(builder.root);
}

std::string ToJsonText(const StateValue& value) {
    // Without the replace handler, dump would throw on invalid UTF-8. The false leaves non-ASCII
    // characters as they are instead of escaping them.
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
