#pragma once

#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/board/LevelInfo.hpp"

namespace qy {

class Transform;

// The pictures a goal row shows, by goal kind.
struct GoalPictures {
    // Indexed by ColorBubbleType.
    std::vector<std::string> ColorBubbleSprites;
    // Indexed by CollectableBubbleType.
    std::vector<std::string> CollectableBubbleSprites;
    std::string LeafSprite;
};

// One row per goal of a level, each a copy of a GoalItem template, side by side in the group.
class GoalRows {
  public:
    static constexpr float kRowSpacing = 190.0f;

    struct Row {
        std::string Sprite;
        int Amount = 0;
    };

    // A random-colour goal shows the colour its slot has in this attempt's shuffled list.
    static std::vector<Row> For(const LevelInfo& level,
                                const std::vector<ColorBubbleType>& shuffled,
                                const GoalPictures& pictures);
    static void Build(Transform& group, const std::string& rowTemplate,
                      const std::vector<Row>& rows);
};

}  // namespace qy
