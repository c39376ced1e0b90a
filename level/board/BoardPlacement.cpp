/*
 * Turns a board's tile size and row and column counts into world positions. Measure fills the
 * layout except for its base line, FitCamera resizes the camera and adds that line, and
 * TilePositions reads the finished layout. Called before FitCamera, TilePositions would place the
 * cells around a base line of 0.
 */
#include "level/board/BoardPlacement.hpp"

#include "level/board/GameplayConstants.hpp"
#include "level/board/LevelUtils.hpp"
#include "platform/render/Camera.hpp"

namespace qy {

ScreenLayoutInfo BoardPlacement::Measure(float tileWidth, float tileHeight, int rows, int columns) {
    ScreenLayoutInfo layout;
    layout.TileWidth = tileWidth;
    layout.TileHeight = tileHeight;
    layout.TotalWidth =
        tileWidth * static_cast<float>(columns) * GameplayConstants::TileWidthMultiplier;
    layout.TotalHeight =
        tileHeight * static_cast<float>(rows) * GameplayConstants::TileHeightMultiplier;
    return layout;
}

void BoardPlacement::FitCamera(Camera& camera, ScreenLayoutInfo& layout, float topStripPixels) {
    int width = camera.pixelWidth();
    int height = camera.pixelHeight();
    // A camera with no screen yet cannot be fitted; keep its size so nothing divides by 0.
    if (width > 0 && height > 0) {
        // orthographicSize is half the view's height: a TotalWidth of 10 on a 1000 x 2000 screen
        // gives 10.2, a view 20.4 high and 10.2 wide.
        camera.orthographicSize = layout.TotalWidth * kWidthMargin *
                                  (static_cast<float>(height) / static_cast<float>(width)) * 0.5f;
    }
    float lineY = static_cast<float>(height) * GameplayConstants::BottomPivotHeight;
    // Read only after the resize, since the world point depends on the camera's size.
    layout.BaseLineY = camera.ScreenToWorldPoint({0.0f, lineY}).y;
    if (topStripPixels <= 0.0f || height <= 0) return;
    float stripBottom =
        camera.ScreenToWorldPoint({0.0f, static_cast<float>(height) - topStripPixels}).y;
    // CellPosition centres row 0 at BaseLineY + TotalHeight, so half a tile more is its top edge.
    float rowTop = layout.BaseLineY + layout.TotalHeight + layout.TileHeight * 0.5f;
    float covered = rowTop - stripBottom;
    if (covered > 0.0f && covered < layout.TileHeight * GameplayConstants::TileHeightMultiplier)
        layout.BaseLineY -= covered;
}

std::vector<std::vector<Vector2>> BoardPlacement::TilePositions(const ScreenLayoutInfo& layout,
                                                                int rows, int columns) {
    std::vector<std::vector<Vector2>> positions(static_cast<std::size_t>(rows > 0 ? rows : 0));
    for (int r = 0; r < rows; ++r) {
        int width = (r % 2 == 0) ? columns : columns - 1;
        auto& row = positions[static_cast<std::size_t>(r)];
        for (int c = 0; c < width; ++c) row.push_back(LevelUtils::CellPosition(layout, r, c));
    }
    return positions;
}

}  // namespace qy
