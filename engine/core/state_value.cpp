/*
 * Builds and reads a value that holds one kind at a time, with separate storage for whole numbers
 * and bools, reals, text and children. An object is two parallel vectors, keys_ and items_, where
 * the same index names a member and its value, so code that adds to one must add to the other.
 * Lookups go through the keys from the front, which keeps set order but costs time in proportion
 * to the object's size. Kind checks on the readers are asserts, so they vanish when NDEBUG is
 * defined.
 */
#include "engine/core/state_value.h"

#include <algorithm>
#include <cassert>

namespace engine {

StateValue StateValue::Array() {
    StateValue v;
    v.kind_ = Kind::Array;
    return v;
}

StateValue StateValue::Object() {
    StateValue v;
    v.kind_ = Kind::Object;
    return v;
}

StateValue StateValue::Texts(const std::vector<std::string>& texts) {
    StateValue v = Array();
    for (const auto& t : texts) v.Push(t);
    return v;
}

bool StateValue::AsBool() const {
    assert(kind_ == Kind::Bool);
    return integer_ != 0;
}

std::int64_t StateValue::AsInteger() const {
    assert(kind_ == Kind::Integer);
    return integer_;
}

double StateValue::AsNumber() const {
    assert(IsNumber());
    // A whole number beyond 2^53 may be rounded here; AsInteger gives it exactly.
    return kind_ == Kind::Integer ? static_cast<double>(integer_) : real_;
}

const std::string& StateValue::AsText() const {
    assert(kind_ == Kind::Text);
    return text_;
}

void StateValue::AppendMember(std::string key, StateValue value) {
    // A null turns into an object on its first member, so a default-constructed value can be
    // filled directly.
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    assert(kind_ == Kind::Object);
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void StateValue::Push(StateValue value) {
    assert(kind_ == Kind::Array);
    items_.push_back(std::move(value));
}

StateValue& StateValue::operator[](const std::string& key) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    assert(kind_ == Kind::Object);
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it != keys_.end()) return items_[static_cast<std::size_t>(it - keys_.begin())];
    keys_.push_back(key);
    items_.emplace_back();
    // The reference points into items_, so adding another member may move the storage and leave it
    // dangling.
    return items_.back();
}

const StateValue* StateValue::Find(const std::string& key) const {
    if (kind_ != Kind::Object) return nullptr;
    auto it = std::find(keys_.begin(), keys_.end(), key);
    return it == keys_.end() ? nullptr : &items_[static_cast<std::size_t>(it - keys_.begin())];
}

bool operator==(const StateValue& a, const StateValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        // Two whole numbers compare as integers and so stay exact; a mixed pair compares as
        // doubles, making 25 equal 25.0.
        if (a.kind_ == StateValue::Kind::Integer && b.kind_ == StateValue::Kind::Integer) return a.integer_ == b.integer_;
        return a.AsNumber() == b.AsNumber();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case StateValue::Kind::Null: return true;
        case StateValue::Kind::Bool: return a.integer_ == b.integer_;
        case StateValue::Kind::Text: return a.text_ == b.text_;
        case StateValue::Kind::Array: return a.items_ == b.items_;
        case StateValue::Kind::Object:
            // With keys unique on both sides, equal counts and every key of a found in b mean the
            // same members, whatever their order.
            if (a.keys_.size() != b.keys_.size()) return false;
            for (std::size_t i = 0; i < a.keys_.size(); ++i) {
                const StateValue* other = b.Find(a.keys_[i]);
                if (!other || !(*other == a.items_[i])) return false;
            }
            return true;
        default: return false;
    }
}

}  // namespace engine
