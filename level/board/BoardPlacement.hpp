#pragma once

#include <vector>

#include "level/board/ScreenLayoutInfo.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Camera;

// Puts a freshly loaded board on screen, in the order the level controller needs it: measure
// the board from the tile size, fit the camera so the board's width (plus 2 %) fills the
// screen's width, read the base line off the fitted camera, then compute every cell's centre.
class BoardPlacement {
  public:
    // Margin of the camera fit: the board's width plus 2 % fills the screen.
    static constexpr float kWidthMargin = 1.02f;

    // The tile sizes and the board's total width and height; BaseLineY is left at 0. Rows
    // are the rows as loaded, before any row is added during play.
    static ScreenLayoutInfo Measure(float tileWidth, float tileHeight, int rows, int columns);

    // Sets the camera's half-height so that TotalWidth * kWidthMargin spans the screen's
    // width, then stores in layout.BaseLineY the world y of the line at BottomPivotHeight of
    // the camera's pixel height, as seen by the fitted camera where it stands now.
    //
    // topStripPixels is the height of the interface strip along the screen's top. A board
    // whose row 0 would stand partly under it, by less than one row step, is lowered just
    // enough to show row 0 whole (a board that fits the screen but for a sliver). Taller
    // boards keep the base line: their upper rows are meant to wait above the view and come
    // down as the board is cleared.
    static void FitCamera(Camera& camera, ScreenLayoutInfo& layout, float topStripPixels = 0.0f);

    // World centre of every cell of a rows x columns board, one list per row; even rows hold
    // `columns` cells, odd rows one fewer.
    static std::vector<std::vector<Vector2>> TilePositions(const ScreenLayoutInfo& layout, int rows,
                                                           int columns);
};

}  // namespace qy
