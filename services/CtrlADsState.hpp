#pragma once

#include "services/Singleton.hpp"

namespace qy {

// Flags that live for one run of the program. They sit this low because the loading screen,
// the map's daily check and the game scene's goals popup all read or write them.
class CtrlADsState : public Singleton<CtrlADsState> {
  public:
    // The daily check is due: set when the loading screen hands over to the map, cleared by
    // the daily check.
    bool ShowDailyPopup = false;
    // A special-bubble guide may be shown. Cleared when one opens; set again by every run of
    // the map's daily check, so a guide shows at most once per visit to the map.
    bool CanShowGuide = true;

    // Back to the values a new run starts with (the tests boot many runs in one process).
    void Reset() {
        ShowDailyPopup = false;
        CanShowGuide = true;
    }
};

}  // namespace qy
