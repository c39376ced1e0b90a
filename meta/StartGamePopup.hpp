#pragma once

#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

// The level-start popup: the level's number, its stars, its shots and its goals, and Play.
class StartGamePopup : public Popup {
  public:
    // From this level on, Play sometimes offers a gift for a video first.
    static constexpr int kFirstGiftLevel = 7;

    std::vector<std::string> ColorBubbleSprites;
    std::vector<std::string> CollectableBubbleSprites;
    std::string LeafSprite;
    Ref<Text> levelText;
    Ref<Text> numBubblesText;
    std::string enabledStarSprite = "star_on";
    Ref<Image> star1Image;
    Ref<Image> star2Image;
    Ref<Image> star3Image;
    std::string goalTemplate = "Prefabs/GoalItem";
    Ref<RectTransform> goalGroup;
    Ref<GameObject> playButton;
    int numLevel = 0;

    // Fills the popup for level n and stores this attempt's shuffled colours for the game
    // scene (num_available_colors and available_colors_<i>).
    void LoadLevelData(int levelNum);
    // Whether Play on this level shows the gift offer first (a fresh draw every call).
    static bool OffersGift(int level);
    void OnPlayButtonPressed();
    // The close button: reported, then closed.
    void Close() override;

    int litStars() const { return litStars_; }
    const std::vector<ColorBubbleType>& shuffledColors() const { return shuffled_; }

  private:
    int litStars_ = 0;
    std::vector<ColorBubbleType> shuffled_;
};

}  // namespace qy
