/*
 * Plays a shot's flight forward in fixed steps and names the board cell it will come to rest in.
 * Predict moves a point along the direction, turns it at the view's sides and tests it first
 * against the top line and then, once the shot is armed, against the board's bubbles. Either
 * contact ends the loop and hands a row, a column and the contact point to Settle, which picks the
 * cell. No state is kept between calls.
 */
#include "shooting/LandingPrediction.hpp"

#include <cmath>
#include <limits>

#include "level/board/Level.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/Bubble.hpp"
#include "platform/physics/CircleCollider2D.hpp"

namespace qy {
namespace {

// A flight longer than this many steps has left every board (14 units/s for 40 s).
constexpr int kMaxSteps = 2000;

}  // namespace

// Measures from the contact point to each empty neighbour of the given cell; on equal distances
// the first one listed stays. With no usable neighbour the result is empty, and Predict passes
// that on as no landing.
std::optional<LandingPrediction::Cell> LandingPrediction::Settle(const Level& level,
                                                                 const ScreenLayoutInfo& layout,
                                                                 int row, int column, Vector2 at) {
    std::optional<Cell> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& cell : LevelUtils::GetEmptyNeighbours(level, row, column, layout)) {
        if (cell.Row < 0) continue;
        float d = Vector2::Distance(cell.Position, at);
        if (d < bestDistance) {
            bestDistance = d;
            best = Cell{cell.Row, cell.Column, cell.Position};
        }
    }
    return best;
}

std::optional<LandingPrediction::Cell> LandingPrediction::Predict(
    const Level& level, const ScreenLayoutInfo& layout, const std::vector<Vector2>& topRow,
    const Flight& flight) {
    Vector2 pos = flight.start;
    // Normalized so that the step length depends on speed and step alone: with the defaults, 14 *
    // 0.02 = 0.28 units.
    Vector2 dir = flight.direction.normalized();
    float reach = flight.nearWall ? Bubble::kArmDistanceNearWall : Bubble::kArmDistance;
    float sideways = flight.nearWall ? Bubble::kArmSidewaysNearWall : Bubble::kArmSideways;
    bool armed = false;
    for (int i = 0; i < kMaxSteps; ++i) {
        pos = pos + dir * (flight.speed * flight.step);
        // Turned as the bubble turns: the crossing step folded back inside.
        float left = flight.view.x + flight.halfWidth;
        float right = flight.view.xMax() - flight.halfWidth;
        if (pos.x <= left || pos.x >= right) {
            // With left at -2.0, a step that ends at -2.1 is put at -1.9, so the turn costs no
            // distance.
            if (dir.x < 0.0f && pos.x < left) pos.x = 2.0f * left - pos.x;
            if (dir.x > 0.0f && pos.x > right) pos.x = 2.0f * right - pos.x;
            dir.x = -dir.x;
        }
        // Once set, armed stays set for the rest of the flight, even when the shot moves out of
        // reach again.
        if ((pos - flight.overPos).magnitude() <= reach &&
            std::fabs(pos.x - flight.overPos.x) <= sideways)
            armed = true;
        // Tested before armed, so a shot that has not armed yet can still land at the top.
        if (flight.topLineY - pos.y <= Bubble::kTopLineReach) {
            int column = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (std::size_t c = 0; c < topRow.size(); ++c) {
                float d = Vector2::Distance(topRow[c], pos);
                if (d <= bestDistance) {
                    bestDistance = d;
                    column = static_cast<int>(c);
                }
            }
            return Settle(level, layout, 0, column, pos);
        }
        if (!armed) continue;
        // Of the bubbles the armed shot overlaps in this step, the nearest is taken as the one
        // it touched.
        const Bubble* touched = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const auto& row : level.Tiles)
            for (const Bubble* bubble : row) {
                // Empty slots, bubbles already bursting or falling and those with their collider
                // off let the shot pass.
                if (!bubble || bubble->ExplodeOrFall) continue;
                const CircleCollider2D* collider = bubble->circleCollider();
                if (!collider || !collider->enabled()) continue;
                float d = Vector2::Distance(bubble->transform().position(), pos);
                if (d < flight.radius + collider->radius() && d < nearest) {
                    nearest = d;
                    touched = bubble;
                }
            }
        if (touched) return Settle(level, layout, touched->Row, touched->Column, pos);
    }
    return std::nullopt;
}

}  // namespace qy
