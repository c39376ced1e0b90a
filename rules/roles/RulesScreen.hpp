#pragma once

#include <functional>

#include "platform/math/Vector2.hpp"

namespace qy {

class Bubble;

// What the rules ask of the level controller ("GameScreen"), which lives above this folder:
// the impact effects of a settling shot, the input lock a void chain holds, and the routines
// that follow a win or a loss. The controller implements it beside its screen base and hands
// itself to GameLogic::gameScreen when it sets up the scene (when that field is empty the
// rules look for the role on the object named "GameScreen").
class RulesScreen {
  public:
    virtual ~RulesScreen() = default;

    // The lock a shot takes while it flies and the board settles; a void chain takes it too.
    virtual bool IsInputLocked() const = 0;
    virtual void LockInput() = 0;
    // Clears the lock unless the rules still run a void chain (GameLogic::IsChainingVoids);
    // the rules clear that flag before they unlock at the end of the last chain.
    virtual void UnlockInput() = 0;

    // The push a settling shot gives the bubbles of one row near it (rows off the board do
    // nothing).
    virtual void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) = 0;
    // The shake of the settling shot along the shot's direction. The controller calls onDone
    // once the shake has played out (at once when it plays nothing); the rules scroll then.
    virtual void ShakeBubble(Bubble& bubble, Vector2 direction, float strength,
                             std::function<void()> onDone) = 0;

    // After a continue: hide the top canvas and unlock input unless a void chain runs.
    virtual void OnGameContinued() = 0;
    // A restart is OnGameRestarted() (which calls GameLogic::Reset) then InitializeLevel()
    // (which builds the board again and calls GameLogic::SetGameInfo).
    virtual void OnGameRestarted() = 0;
    virtual void InitializeLevel() = 0;

    // A win with shots left: the level-completed banner while the bonus throws run.
    virtual void OpenLevelCompletedAnimation() = 0;
    // The win popup after its delay (a win with no shot left; else "Win" from the queue).
    virtual void OpenWinPopupAsync() = 0;
    // The out-of-bubbles offer after its delay.
    virtual void OpenOutOfBubblesPopupAsync() = 0;
};

}  // namespace qy
