#pragma once

#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/board/LevelRow.hpp"
#include "level/goals/LevelGoal.hpp"

namespace qy {

// One authored level, as read from "Levels/<Number>".
struct LevelInfo {
    int Number = 0;
    int Rows = 0;
    int Columns = 0;
    int NumBubbles = 0;
    int Star1Score = 0;
    int Star2Score = 0;
    int Star3Score = 0;
    // Resource key of the picture behind the board.
    std::string BackgroundSprite;
    std::vector<LevelRow> Tiles;
    std::vector<ColorBubbleType> AvailableColors;
    std::vector<LevelGoal> Goals;
    bool IsSuperAimAvailable = false;
    bool IsRainbowBombAvailable = false;
    bool IsHorizontalBombAvailable = false;
    bool IsCircleBombAvailable = false;

    // Authoring defaults for a new record: every colour value in ascending order (All included,
    // which a designer trims before the level passes the check) and all four boosters usable.
    // The game itself never calls it.
    void Initialize();

    bool operator==(const LevelInfo&) const = default;
};

}  // namespace qy
