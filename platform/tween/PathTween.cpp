/*
 * Turns waypoints into a curve whose length is measured once, then places the transform on it at
 * each Render. Startup has to come first: it captures the start point and fills points_ and
 * cumulative_, which PointAt searches to turn a fraction of the length into a segment and a
 * position within it.
 */
#include "platform/tween/PathTween.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace qy {

PathTween::PathTween(Transform& transform, std::vector<Vector2> points, float duration,
                     PathSpace space)
    : transform_(&transform), waypoints_(std::move(points)), duration_(duration), space_(space) {
    SetTarget(&transform.gameObject());
}

Vector2 PathTween::Current() const {
    return space_ == PathSpace::World ? transform_->position() : transform_->localPosition();
}

void PathTween::SetCurrent(Vector2 p) const {
    if (space_ == PathSpace::World) {
        transform_->SetPosition(p);
    } else {
        transform_->SetLocalPosition(p);
    }
}

bool PathTween::Startup() {
    const Vector2 start = Current();
    points_.assign(1, start);
    for (Vector2 p : waypoints_) {
        if (relative) p += start;
        // Leading points within 1e-5 of the start are dropped; a later repeat, or a return to the
        // start, stays as a segment of its own.
        if (points_.size() == 1 && Vector2::Distance(p, start) < 1e-5f) continue;
        points_.push_back(p);
    }
    cumulative_.clear();
    float length = 0.0f;
    const int segments = static_cast<int>(points_.size()) - 1;
    for (int s = 0; s < segments; ++s) {
        Vector2 prev = points_[s];
        for (int i = 1; i <= kResolution; ++i) {
            Vector2 p = CurvePoint(s, static_cast<float>(i) / kResolution);
            length += Vector2::Distance(prev, p);
            cumulative_.push_back(length);
            prev = p;
        }
    }
    return true;
}

Vector2 PathTween::CurvePoint(int segment, float u) const {
    const int last = static_cast<int>(points_.size()) - 1;
    const Vector2 p1 = points_[segment];
    const Vector2 p2 = points_[segment + 1];
    // Beyond the ends the curve continues straight: mirror the neighbour.
    const Vector2 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
    const Vector2 p3 = segment + 1 < last ? points_[segment + 2] : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                   (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3);
}

Vector2 PathTween::PointAt(float f) const {
    // A path without length cannot be divided into fractions, so it rests on its last point.
    if (points_.size() < 2 || cumulative_.empty() || cumulative_.back() <= 0.0f)
        return points_.empty() ? Vector2{} : points_.back();
    const float total = cumulative_.back();
    const float want = std::clamp(f, 0.0f, 1.0f) * total;
    if (want >= total) return points_.back();
    // Finds the first piece ending at or beyond the wanted length. With 10 pieces per segment,
    // halfway through piece 13 means segment 1 and u = (3 + 0.5) / 10 = 0.35.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), want);
    const int piece = static_cast<int>(it - cumulative_.begin());
    const float pieceStart = piece > 0 ? cumulative_[piece - 1] : 0.0f;
    const float pieceLength = *it - pieceStart;
    const float within = pieceLength > 0.0f ? (want - pieceStart) / pieceLength : 0.0f;
    const int segment = piece / kResolution;
    const float u = (static_cast<float>(piece % kResolution) + within) / kResolution;
    return CurvePoint(segment, u);
}

bool PathTween::Render(double loopTime) {
    // transform_ is a plain pointer, so this check comes before SetCurrent uses it.
    if (TargetGone()) return false;
    const double d = LoopDuration();
    const float p = d > 0.0 ? static_cast<float>(loopTime / d) : 1.0f;
    // PointAt clamps its fraction, so an ease that leaves 0..1 holds the transform at an end of
    // the path.
    SetCurrent(PointAt(EaseValue(ease, p)));
    return true;
}

}  // namespace qy
