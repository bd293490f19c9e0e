#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace quorrin {

// A dictionary that enumerates in insertion order, where a key added after a removal takes the
// most recently freed slot. The saved inventory lines follow this order, so it is kept exactly.
template <class Key, class Value>
class SlotDictionary {
public:
    using Entry = std::pair<Key, Value>;

    Value* Find(const Key& key) {
        for (auto& slot : slots_)
            if (slot && slot->first == key) return &slot->second;
        return nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<SlotDictionary*>(this)->Find(key); }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    void Add(Key key, Value value) {
        if (!free_.empty()) {
            slots_[free_.back()] = Entry(std::move(key), std::move(value));
            free_.pop_back();
        } else {
            slots_.emplace_back(Entry(std::move(key), std::move(value)));
        }
        ++count_;
    }

    bool Remove(const Key& key) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] && slots_[i]->first == key) {
                slots_[i].reset();
                free_.push_back(i);
                --count_;
                return true;
            }
        }
        return false;
    }

    std::size_t Count() const { return count_; }
    void Clear() {
        slots_.clear();
        free_.clear();
        count_ = 0;
    }

    // Entries in enumeration order.
    std::vector<const Entry*> Entries() const {
        std::vector<const Entry*> entries;
        for (const auto& slot : slots_)
            if (slot) entries.push_back(&*slot);
        return entries;
    }

private:
    std::vector<std::optional<Entry>> slots_;
    std::vector<std::size_t> free_;
    std::size_t count_ = 0;
};

}  // namespace quorrin
