#pragma once

namespace qy {

// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// OutQuad is the default of single tweens; sequences default to Linear so their children
// keep their own timing.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// The eased progress at t (0..1). Back and elastic curves leave 0..1 on the way.
float EaseValue(Ease ease, float t);

}  // namespace qy
