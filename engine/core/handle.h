#pragma once
#include <memory>

namespace engine {

// Anything a Handle can point at: the token dies with the target, so handles read as empty.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<const void> LifeToken() const { return token_; }

protected:
    // Ends the target's life early: it is still in memory but handles read empty.
    void EndLife() { token_.reset(); }

private:
    friend class Scene;
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

// A non-owning reference to an object or component that reads as empty once its target is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) life_ = target->LifeToken();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
