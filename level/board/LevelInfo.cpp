/*
 * Fills a level record's colours and booster flags, leaving its other fields untouched.
 */
#include "level/board/LevelInfo.hpp"

namespace qy {

void LevelInfo::Initialize() {
    // Without this a second call would list each colour twice.
    AvailableColors.clear();
    for (int i = 0; i < EnumCount<ColorBubbleType>(); ++i)
        AvailableColors.push_back(static_cast<ColorBubbleType>(i));
    IsSuperAimAvailable = true;
    IsRainbowBombAvailable = true;
    IsHorizontalBombAvailable = true;
    IsCircleBombAvailable = true;
}

}  // namespace qy
