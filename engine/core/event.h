#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An argument-less multicast event. Listeners may be added or removed while it is raised:
// a listener removed during a raise is not called; one added during a raise waits for the next.
class Event {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    // Removes its listener when destroyed; a component keeps these as members so its
    // listeners go with it.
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
        friend class Event;
        Connection(std::weak_ptr<struct EventState> state, ListenerId id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<struct EventState> state_;
        ListenerId id_ = 0;
    };

    Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId Add(Listener listener);
    [[nodiscard]] Connection Connect(Listener listener);
    void Remove(ListenerId id);
    void Raise();
    void Clear();
    std::size_t Count() const;

private:
    std::shared_ptr<struct EventState> state_;
};

struct EventState {
    struct Entry {
        Event::ListenerId id;
        std::shared_ptr<Event::Listener> call;
    };
    std::vector<Entry> entries;
    Event::ListenerId nextId = 1;
};

}  // namespace engine
