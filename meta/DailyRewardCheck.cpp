#include "meta/DailyRewardCheck.hpp"

#include "meta/DailyPopup.hpp"
#include "meta/LevelScreen.hpp"
#include "services/CtrlADsState.hpp"

namespace qy {

void DailyRewardCheck::Start() {
    CtrlADsState& state = CtrlADsState::Instance();
    state.CanShowGuide = true;
    LevelScreen* screen = LevelScreen::Find();
    // Without a screen the check stays due: the next map visit of this run tries again.
    if (!screen) return;
    if (state.ShowDailyPopup && DailyPopup::IsDueToday()) screen->OpenDaily();
    state.ShowDailyPopup = false;
}

}  // namespace qy
