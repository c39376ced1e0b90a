#pragma once

namespace qy {

// The popups that offer a rewarded video, by the number the ad manager hands back with the
// completion notice. The numbers are fixed: analytics tables are indexed by them.
enum VideoAdEnum : int {
    OutOfBubblesPopup = 1,
    BeforeStartPopup = 2,
    FreeBubblePopup = 3,
    FreeCoinsPopup = 4,
    SpinPopup = 5,
};

}  // namespace qy
