#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine {

// Owns and plays the scene's tweens, after routines and before late update. Tweens made in a
// frame show their first step in that frame's tween pass, counted from the moment they were
// made. Most code reaches it through the Tweens functions.
class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene) : scene_(scene) {}
    ~TweenSystem() override;

    // The scene's tween system, added on first use. Install it while setting the scene up
    // when a system's own hooks may make the first tween.
    static TweenSystem& Of(Scene& scene);

    template <class T>
    ValueTween<T>& To(const Lifetime& target, typename ValueTween<T>::Getter get,
                      typename ValueTween<T>::Setter set, const T& end, float duration,
                      typename ValueTween<T>::Shape shape = {}) {
        auto tween = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration, std::move(shape));
        auto& ref = *tween;
        Adopt(std::move(tween)).SetTarget(target);
        return ref;
    }
    engine::Sequence& NewSequence();

    // Each returns how many top-level tweens (sequences included) it reached.
    int Kill(const Lifetime& target, bool complete = false);
    int Complete(const Lifetime& target);
    void KillAll();
    bool IsTweening(const Lifetime& target) const;
    std::size_t ActiveCount() const;

    void Animate(Scene& scene) override;
    void Clearing(Scene& scene) override { KillAll(); }

private:
    friend class Sequence;
    Tween& Adopt(std::unique_ptr<Tween> tween);
    std::unique_ptr<Tween> Release(Tween& tween);
    void Compact();

    Scene& scene_;
    // Slots go empty when a tween moves into a sequence; dead ones are swept after each pass.
    std::vector<std::unique_ptr<Tween>> tweens_;
    int busy_ = 0;  // inside a pass over the list: sweep later
};

}  // namespace engine
