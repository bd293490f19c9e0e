#include "engine/core/event.h"

#include <algorithm>

namespace engine {

Event::Event() : state_(std::make_shared<EventState>()) {}

Event::ListenerId Event::Add(Listener listener) {
    ListenerId id = state_->nextId++;
    state_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

Event::Connection Event::Connect(Listener listener) {
    return Connection(state_, Add(std::move(listener)));
}

void Event::Remove(ListenerId id) {
    auto& entries = state_->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; }),
                  entries.end());
}

void Event::Raise() {
    // Hold the state alive: a listener may destroy the event's owner.
    auto state = state_;
    std::vector<EventState::Entry> snapshot = state->entries;
    for (const auto& entry : snapshot) {
        bool stillThere = std::any_of(state->entries.begin(), state->entries.end(),
                                      [&](const auto& e) { return e.id == entry.id; });
        if (stillThere) (*entry.call)();
    }
}

void Event::Clear() { state_->entries.clear(); }

std::size_t Event::Count() const { return state_->entries.size(); }

Event::Connection& Event::Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Disconnect();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Event::Connection::Disconnect() {
    if (auto state = state_.lock()) {
        auto& entries = state->entries;
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [this](const auto& e) { return e.id == id_; }),
            entries.end());
    }
    state_.reset();
    id_ = 0;
}

bool Event::Connection::Connected() const {
    auto state = state_.lock();
    if (!state) return false;
    return std::any_of(state->entries.begin(), state->entries.end(), [this](const auto& e) { return e.id == id_; });
}

}  // namespace engine
