#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
// The listeners of one event, seen without its argument types, so a connection can remove its
// listener from any event.
class ListenerTable {
public:
    virtual ~ListenerTable() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};
}  // namespace detail

// Removes its listener when destroyed; a component keeps these as members so its listeners go
// with it. Outliving the event is harmless.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }
    void Disconnect();
    bool Connected() const;

private:
    template <class...>
    friend class Event;
    Connection(std::weak_ptr<detail::ListenerTable> table, std::uint64_t id) : table_(std::move(table)), id_(id) {}
    std::weak_ptr<detail::ListenerTable> table_;
    std::uint64_t id_ = 0;
};

// A multicast event; `Event<>` takes no arguments. Listeners may be added or removed while it
// is raised: a listener removed during a raise is not called; one added during a raise waits
// for the next.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;
    using Connection = ::engine::Connection;

    Event() : table_(std::make_shared<Table>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId Add(Listener listener) {
        ListenerId id = table_->nextId++;
        table_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    [[nodiscard]] Connection Connect(Listener listener) { return Connection(table_, Add(std::move(listener))); }
    void Remove(ListenerId id) { table_->Remove(id); }
    void Clear() { table_->entries.clear(); }
    std::size_t Count() const { return table_->entries.size(); }
    bool Empty() const { return table_->entries.empty(); }

    void Raise(Args... args) const {
        // Hold the table alive: a listener may destroy the event's owner.
        auto table = table_;
        const auto snapshot = table->entries;
        for (const auto& entry : snapshot)
            if (table->Contains(entry.id)) (*entry.call)(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> call;
    };
    struct Table final : detail::ListenerTable {
        std::vector<Entry> entries;
        ListenerId nextId = 1;
        void Remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(std::uint64_t id) const override {
            for (const auto& e : entries)
                if (e.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Table> table_;
};

}  // namespace engine
