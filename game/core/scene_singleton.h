#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/game_scene.h"

namespace quorrin {

// The error of a scene-wide service that the scene lacks.
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// "No TimeManager in current scene": the error names the service the installers did not build.
std::string MissingServiceMessage(const std::type_info& type);

// Base of a scene-wide service: one instance per type, reached through static operations (see
// docs/services.md). A service every running world has is reached through Instance() (or its
// static operations), which throws when it is missing: that is a fault, never a case to skip. A
// thing that comes and goes (a screen that may be open, a boss) is asked for with Find().
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T& Instance() {
        if (!instance_) {
            T* found = GameScene::HasCurrent() ? GameScene::Current().template FindComponent<T>() : nullptr;
            if (!found) throw InvalidOperation(MissingServiceMessage(typeid(T)));
            instance_ = found;
        }
        return *instance_;
    }
    // The one there is now, or null.
    static T* Find() { return Exists() ? &Instance() : nullptr; }
    static bool Exists() { return static_cast<bool>(instance_) || (GameScene::HasCurrent() && GameScene::Current().template FindComponent<T>()); }

    void Awake() final {
        if (instance_ && instance_.Get() != this && !instance_->steppedDown_) {
            GetScene().Destroy(GetObject());
            duplicate_ = true;
            return;
        }
        instance_ = static_cast<T*>(this);
        SetUp();
    }
    void OnDestroy() final {
        if (duplicate_) return;
        if (instance_.Get() == this) instance_.Reset();
        TearDown();
    }

protected:
    virtual void SetUp() {}
    virtual void TearDown() {}
    bool IsDuplicate() const { return duplicate_; }
    // For a service that has just queued its own removal: a copy created before it is gone
    // becomes the scene's one instead of removing itself as a second copy.
    void StepDown() { steppedDown_ = true; }

private:
    static inline engine::Handle<T> instance_;
    bool duplicate_ = false;
    bool steppedDown_ = false;
};

}  // namespace quorrin
