#pragma once

namespace qy {

// Sizes that place the board on screen, in world units, fixed when the level is built.
struct ScreenLayoutInfo {
    float TileWidth = 0.0f;
    float TileHeight = 0.0f;
    float TotalWidth = 0.0f;   // TileWidth * Columns * TileWidthMultiplier
    float TotalHeight = 0.0f;  // TileHeight * Rows (as loaded) * TileHeightMultiplier
    // World y of the line at BottomPivotHeight of the screen, read from the main camera once it
    // has been fitted to the board. Kept here so that the grid queries stay free of the camera;
    // the camera is back at this state whenever a shot can land.
    float BaseLineY = 0.0f;
};

}  // namespace qy
