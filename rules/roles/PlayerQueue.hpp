#pragma once

#include "level/PlayerBubblesBase.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Bubble;

// The player's bubble queue ("PlayerBubbles", in the shooting folder above) as the rules see
// it. The queue derives from this base; GameLogic::playerBubbles holds it (a template field
// or set by the level controller).
class PlayerQueue : public PlayerBubblesBase {
  public:
    // The bubble fired last: the centre of every ripple. Set by the queue when it shoots.
    Ref<Bubble> LastShotBubble;
    // The last shot's direction, not rescaled: the direction of the impact shake.
    Vector2 LastShotDir{};

    // A bubble is loaded in the launcher.
    virtual bool HasBubblesLeftToShoot() const = 0;
    // The level has ended: no more shots.
    virtual void OnGameEnded() = 0;
    // A continue granted numBubbles more shots.
    virtual void OnGameContinued(int numBubbles) = 0;
    // A win with shots left: every bubble left flies out and bursts through
    // GameLogic::DestroyBubble; the last one sends "Win".
    virtual void PlayEndOfGameSequence() = 0;
    // The short effect where a shot destroys its first bubble.
    virtual void ShowStopBubble(Vector2 position) = 0;
    // An energy bubble or a fired booster has been resolved: the loaded bubble comes back to
    // the launcher and "Energy" plays.
    virtual void OnSpecialBubbleShot() = 0;
};

}  // namespace qy
