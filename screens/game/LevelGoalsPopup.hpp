#pragma once

#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/board/LevelInfo.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "screens/Popup.hpp"

namespace qy {

class GameScreen;
class RectTransform;

// The short goals popup at the start of a level: one row per goal, then after 1.5 s it closes
// and hands over to the level, or to the guide of a level that introduces something.
class LevelGoalsPopup : public Popup {
  public:
    static constexpr float kShowTime = 1.5f;

    std::vector<std::string> ColorBubbleSprites;
    std::vector<std::string> CollectableBubbleSprites;
    std::string LeafSprite;
    Ref<RectTransform> goalGroup;
    // Resource key of a goal row (a GoalItem).
    std::string goalTemplate;
    // Canvas units between two rows' centres.
    float RowSpacing = 150.0f;

    // Builds the rows. A random-colour goal shows the colour the level-start popup handed
    // over in the store (the list is read once and deleted), or, when the level was started
    // without that popup, the colour the goals bar resolved.
    void SetGoals(const LevelInfo& levelInfo);

    void Start() override;

    // The guides that hold the level's start, by level number.
    static bool IsBoosterGuideLevel(int level);
    static bool IsSpecialBubbleGuideLevel(int level);

    static constexpr const char* kGuideKey = "Popups/SpecialBubbleGuidePopup";

  private:
    Routine ShowThenStart();
    // On a guide level, the first time since the map's daily check set the run's guide flag:
    // opens the guide, whose OK starts the level. False when no guide is due.
    bool OpenSpecialBubbleGuide(GameScreen& screen, int level);
    void StartLevel();
    std::string SpriteFor(const LevelGoal& goal, const std::vector<int>& handedOver) const;
};

}  // namespace qy
