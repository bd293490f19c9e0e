/*
 * Ties a listener's registration to a Connection that holds its table weakly, so disconnecting
 * after the event is gone does nothing.
 */
#include "engine/core/event.h"

namespace engine {

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // The listener held until now is removed before its id is overwritten.
        Disconnect();
        table_ = std::move(other.table_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Connection::Disconnect() {
    if (auto table = table_.lock()) table->Remove(id_);
    table_.reset();
    id_ = 0;
}

bool Connection::Connected() const {
    auto table = table_.lock();
    return table && table->Contains(id_);
}

}  // namespace engine
