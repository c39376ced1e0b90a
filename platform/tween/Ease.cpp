/*
 * Computes easing curves as pure functions of progress, with the bounce curve in its own helper
 * because it is pieced together from several arcs.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace qy {

namespace {

// Sets how far the back curves overshoot, about 10%: InBack dips to about -0.1 near t = 0.42, and
// OutBack peaks near 1.1 at t = 0.58.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of the same steepness that meet at 1, the floor of the bounce. The second spans
// 1/d to 2/d and turns at 1.5/d with value 0.75; at its edges 7.5625 * (0.5/2.75)^2 adds 0.25,
// giving 1 again.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    // Returning exact ends matters for OutElastic, whose formula still gives about 1.0005 at t =
    // 1.
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(pi * t));
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic: {
            constexpr float period = 0.3f;
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((t - period / 4.0f) * (2.0f * pi) / period) +
                   1.0f;
        }
    }
    return t;
}

}  // namespace qy
