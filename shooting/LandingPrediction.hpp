#pragma once

#include <optional>
#include <vector>

#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Level;
struct ScreenLayoutInfo;

// Where an aimed shot will settle, found by playing its flight ahead of time with the rules
// the bubble itself follows in flight (straight at its speed in fixed steps, turning at the
// screen edges, touching the board only once it is near the aim's end point or just under
// the top line) and the rules' choice of cell (the free neighbour of the touched bubble
// nearest to the shot, or the nearest top-row cell at the top line).
class LandingPrediction {
  public:
    struct Flight {
        Vector2 start;
        Vector2 direction;
        bool nearWall = false;
        // The aim's end point, where the shot arms.
        Vector2 overPos;
        float topLineY = 0.0f;
        // The camera's view; the shot turns when its picture touches a side.
        Rect view;
        float halfWidth = 0.4f;
        float radius = 0.38f;
        float speed = 14.0f;
        float step = 0.02f;
    };
    struct Cell {
        int Row = 0;
        int Column = 0;
        Vector2 Position;
    };

    // The cell the shot settles in, or nothing when its flight never meets the board.
    static std::optional<Cell> Predict(const Level& level, const ScreenLayoutInfo& layout,
                                       const std::vector<Vector2>& topRow, const Flight& flight);

  private:
    static std::optional<Cell> Settle(const Level& level, const ScreenLayoutInfo& layout, int row,
                                      int column, Vector2 at);
};

}  // namespace qy
