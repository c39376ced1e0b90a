#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/tween/TweenCore.hpp"

namespace qy {

// The kinds of value a tween can carry.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Color>;

// A tween of one value read through a getter and written through a setter. Every kind of
// tween over a property (positions, scales, colours, fill amounts, sizes) is one of these;
// the getter and setter may capture the target raw, because the core checks the target's
// alive token before every call.
template <TweenValue T>
class ValueTween : public TweenCore {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(endValue),
          change_(endValue),
          duration_(duration) {}

    double LoopDuration() const override { return duration_ > 0.0f ? duration_ : 0.0; }

  protected:
    bool Startup() override {
        start_ = getter_();
        if (relative) end_ = Add(start_, change_);
        return true;
    }

    bool Render(double loopTime) override {
        if (TargetGone()) return false;
        const double d = LoopDuration();
        float p = d > 0.0 ? static_cast<float>(loopTime / d) : 1.0f;
        setter_(Lerp(start_, end_, EaseValue(ease, p)));
        return true;
    }

  private:
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static float Add(float a, float b) { return a + b; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    T change_;
    float duration_;
};

}  // namespace qy
