#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

// Shows and pays the wheel's winning segment, by its code "1".."8".
class SpinRewardPopup : public Popup {
  public:
    struct Prize {
        int coins = 0;
        int booster = 0;  // a PurchasableBoosterBubbleType number, 0 for none
        const char* text = "";
    };
    // The prize of a segment's code; nullptr for a code outside "1".."8".
    static const Prize* PrizeOf(const std::string& code);

    std::string RewardString;
    // Picture k - 1 belongs to code k.
    std::vector<Ref<GameObject>> rewards;
    int index = -1;
    Ref<Text> numText;

    void Start() override;
};

}  // namespace qy
