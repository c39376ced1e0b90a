#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

// The gift for the watched video: 25 coins or one booster, drawn at random.
class BeforeStartRewardPopup : public Popup {
  public:
    static constexpr int kCoins = 25;
    static constexpr float kBobHeight = 10.0f;
    static constexpr float kBobTime = 1.0f;

    // Index 0 is the coin picture, index i > 0 the picture of booster i.
    std::vector<std::string> sprites;
    Ref<Image> booster;
    Ref<Text> CoinsNum;

    void Start() override;
    void OnPlayerBtnPress();

    // The gift drawn at start: 0 for coins, else the booster's number.
    int pick() const { return pick_; }

  private:
    int pick_ = -1;
};

}  // namespace qy
