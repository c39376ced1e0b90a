#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/content/BubbleListResult.hpp"
#include "level/content/LevelFault.hpp"

namespace qy {

// The bubble list file ("Json/BubbleList"): element i of its "BubbleList" array holds, in its
// "Bubbles" text, the comma-separated colour names handed to the player first in level i + 1.
class BubbleListReader {
  public:
    static constexpr std::string_view kKey = "Json/BubbleList";

    // The preset colour names of one level, read from the resources. An empty "Bubbles" text is
    // an empty preset (colours are then chosen by rule from the first shot).
    static BubbleListResult ReadLevel(int levelNumber);

    // The same from a given text, for checking content that is not installed.
    static BubbleListResult ParseLevel(std::string_view text, const std::string& file,
                                       int levelNumber);

    // Every fault of every element; `levelCount` elements at least must be present.
    static std::vector<LevelFault> CheckAll(std::string_view text, const std::string& file,
                                            int levelCount);
};

}  // namespace qy
