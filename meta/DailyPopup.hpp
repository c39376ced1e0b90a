#pragma once

#include <array>

#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

class AnimatedButton;

// The seven-day gift calendar. Each claim takes the next day of the cycle, however many days
// went by since the last one; after day 7 it starts again at day 1. Today's gift can be taken
// once: a popup opened again on a day already claimed shows that day's tile as taken.
class DailyPopup : public Popup {
  public:
    static constexpr int kDays = 7;
    static constexpr float kCloseWait = 0.5f;

    struct Gift {
        int coins = 0;
        int rainbow = 0;     // num_boosters_1
        int horizontal = 0;  // num_boosters_2
        int circle = 0;      // num_boosters_3
    };
    static constexpr std::array<Gift, kDays> kGifts{{
        {20, 0, 0, 0},
        {30, 0, 0, 0},
        {40, 0, 0, 1},
        {60, 0, 0, 0},
        {70, 0, 0, 0},
        {80, 1, 0, 0},
        {100, 1, 1, 0},
    }};
    // The gift of day 1..7; nullptr for any other index.
    static const Gift* GiftOf(int day);
    // Whether today's gift is still to be taken: today is later than the stored claim date.
    static bool IsDueToday();
    // The day the next claim takes after a claim of `last` (a stored 7, or anything outside
    // 1..6, starts the cycle again).
    static int NextDay(int last);

    Ref<AnimatedButton> claimButton;
    Ref<Text> claimLabel;

    int LastClaimIndex = 7;
    int TodayClaimIndex = 1;
    bool HaveGet = false;

    void Awake() override;
    void Start() override;
    void Claim();
    // Today's gift was taken before this popup opened.
    bool takenBefore() const { return takenBefore_; }

  private:
    Routine CloseSoon();
    bool takenBefore_ = false;
};

}  // namespace qy
