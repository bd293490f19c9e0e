#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A small dynamic value for reports of a running scene (what automation and tests read):
// null, a bool, a whole or a real number, a text, an array or an object whose keys keep the
// order they were set in. Whole and real numbers stay apart so a count prints as 25, not 25.0.
class StateValue {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    StateValue() = default;
    StateValue(std::nullptr_t) {}
    StateValue(bool value) : kind_(Kind::Bool), integer_(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    StateValue(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    StateValue(T value) : kind_(Kind::Real), real_(static_cast<double>(value)) {}
    StateValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    StateValue(const char* text) : StateValue(std::string(text)) {}

    static StateValue Array();
    static StateValue Object();
    // An array of the texts, in order.
    static StateValue Texts(const std::vector<std::string>& texts);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }

    // Readers; each asserts the kind it reads.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;  // whole or real
    const std::string& AsText() const;

    // Arrays and objects: the elements (of an object, its values in key order).
    const std::vector<StateValue>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    void Push(StateValue value);

    // Objects. operator[] adds a null member when the key is new; Find gives null when absent.
    const std::vector<std::string>& Keys() const { return keys_; }
    StateValue& operator[](const std::string& key);
    const StateValue* Find(const std::string& key) const;
    // Adds a member without looking for the key first: for a reader that has already made sure
    // the key is new (a search per member would make a large object cost its square).
    void AppendMember(std::string key, StateValue value);
    // The value of the member at `index`, in key order.
    StateValue& MemberAt(std::size_t index) { return items_[index]; }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }

    // Numbers compare by value whether whole or real; object members compare by key.
    friend bool operator==(const StateValue& a, const StateValue& b);

private:
    Kind kind_ = Kind::Null;
    std::int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<StateValue> items_;  // array elements, or object values beside keys_
    std::vector<std::string> keys_;
};

}  // namespace engine
