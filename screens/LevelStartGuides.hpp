#pragma once

namespace qy {

// What follows the goals popup at a level's start: the booster and swap guides on their
// levels, a special-bubble guide the first time a guide level is entered since the map's
// last daily check, or the play itself.
class LevelStartGuides {
  public:
    enum class Next { BoosterGuide, SpecialBubbleGuide, StartGame };

    static bool IsBoosterGuideLevel(int level);
    static bool IsSpecialBubbleGuideLevel(int level);
    // Decides, and uses up the run's guide flag when a special-bubble guide is due.
    static Next AfterGoalsPopup(int level);
};

}  // namespace qy
