#pragma once

namespace qy {

// The popups that offer a rewarded video, by the number the ad manager hands back with the
// completion notice. The numbers are fixed: analytics tables are indexed by them.
// Scoped, because the popups of the same names are classes in this namespace: plain
// enumerators would hide them (AddComponent<SpinPopup>() would name the number 5).
enum class VideoAdEnum : int {
    OutOfBubblesPopup = 1,
    BeforeStartPopup = 2,
    FreeBubblePopup = 3,
    FreeCoinsPopup = 4,
    SpinPopup = 5,
};

// The entry point as ShowRewardVideo takes it and the RewardVideoComplete listeners hear it.
constexpr int EntryPoint(VideoAdEnum e) {
    return static_cast<int>(e);
}

}  // namespace qy
