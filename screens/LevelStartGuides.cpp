/*
 * Decides what follows the goals popup by looking the level number up in two fixed lists.
 * AfterGoalsPopup tries the booster list first, then the special-bubble list together with the
 * shared CanShowGuide flag, and otherwise starts the game.
 */
#include "screens/LevelStartGuides.hpp"

#include <algorithm>
#include <array>

#include "level/board/GameplayConstants.hpp"
#include "services/CtrlADsState.hpp"

namespace qy {
namespace {

using C = GameplayConstants;
constexpr std::array kBoosterGuideLevels{3, 4, 6, 8};
// The energy bomb's entry (0) is here too, though no level is numbered 0.
constexpr std::array kSpecialGuideLevels{C::EnergyBomb, C::GLv_Fish,      C::GLv_Bomb,
                                         C::GLv_Void,   C::GLv_Sticky,    C::GLv_Stone,
                                         C::GLv_Iron,   C::GLv_ColorBomb, C::GLv_HorizontalBomb,
                                         C::GLv_Ice,    C::GLv_Cloud};

}  // namespace

bool LevelStartGuides::IsBoosterGuideLevel(int level) {
    return std::find(kBoosterGuideLevels.begin(), kBoosterGuideLevels.end(), level) !=
           kBoosterGuideLevels.end();
}

bool LevelStartGuides::IsSpecialBubbleGuideLevel(int level) {
    return std::find(kSpecialGuideLevels.begin(), kSpecialGuideLevels.end(), level) !=
           kSpecialGuideLevels.end();
}

LevelStartGuides::Next LevelStartGuides::AfterGoalsPopup(int level) {
    // Booster levels return before the flag is read, so levels 3, 4, 6 and 8 never use it up, and
    // they win if a level is in both lists.
    if (IsBoosterGuideLevel(level)) return Next::BoosterGuide;
    CtrlADsState& flags = CtrlADsState::Instance();
    // The flag is cleared only when the level is also on the list. An ordinary level leaves it set
    // for the next guide level, and once it is cleared a guide level goes straight to play.
    if (flags.CanShowGuide && IsSpecialBubbleGuideLevel(level)) {
        flags.CanShowGuide = false;
        return Next::SpecialBubbleGuide;
    }
    return Next::StartGame;
}

}  // namespace qy
