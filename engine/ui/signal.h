#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A multicast callback with arguments (value changed, pointer events). Listeners may be added
// or removed while it is raised; a listener added during a raise waits for the next one.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId Add(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void Remove(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Count() const { return listeners_.size(); }

    void Raise(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot)
            if (Contains(entry.id)) entry.call(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener call;
    };
    bool Contains(ListenerId id) const {
        for (const auto& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
