#pragma once
#include <functional>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace engine {

namespace tween_math {
inline float Mix(float a, float b, float p) { return a + (b - a) * p; }
inline glm::vec2 Mix(const glm::vec2& a, const glm::vec2& b, float p) { return a + (b - a) * p; }
inline glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float p) { return a + (b - a) * p; }
inline glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float p) { return a + (b - a) * p; }
inline glm::quat Mix(const glm::quat& a, const glm::quat& b, float p) { return glm::slerp(a, b, p); }

template <class T>
T Offset(const T& start, const T& by) { return start + by; }
inline glm::quat Offset(const glm::quat& start, const glm::quat& by) { return start * by; }
}  // namespace tween_math

// Animates any value through a getter and a setter: float, glm::vec2/3/4, or glm::quat (which
// turns the shortest way). The start value is read when the delay is over.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // How the value moves between start and end for eased progress p (default: straight).
    using Shape = std::function<T(const T& start, const T& end, float p)>;

    ValueTween(Getter get, Setter set, const T& value, float duration, Shape shape = {})
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), value_(value), shape_(std::move(shape)) {}

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void Startup() override {
        const T current = get_();
        const T given = Relative() ? tween_math::Offset(current, value_) : value_;
        start_ = IsFrom() ? given : current;
        end_ = IsFrom() ? current : given;
    }

    void Render(double loopTime, int loop) override {
        const double length = LoopDuration();
        const float progress = length > 0 ? static_cast<float>(loopTime / length) : (loop < 0 ? 0.f : 1.f);
        const float p = Eased(progress);
        set_(shape_ ? shape_(start_, end_, p) : tween_math::Mix(start_, end_, p));
    }

private:
    Getter get_;
    Setter set_;
    T value_;
    Shape shape_;
    T start_{};
    T end_{};
};

}  // namespace engine
