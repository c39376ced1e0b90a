#pragma once

#include "platform/core/GameObject.hpp"
#include "shooting/boosters/BoosterScreen.hpp"

namespace qy {

// What the end-of-level popups, the pause popup and the in-game boosters ask of the level
// controller (the game scene's screen). The controller carries this role beside its screen
// base; the popups reach it through their parent screen, so a popup opened on any other
// screen (the map, a test scene) finds none and leaves the level alone.
class LevelController : public BoosterScreen {
  public:
    // Another go after the shots ran out: the rules take the bubbles and play resumes.
    virtual void ContinueGame(int bubbles) = 0;
    // The level from the start (the continue price goes back to its base, the top canvas is
    // hidden).
    virtual void RestartGame() = 0;
    // The player gave up: the lose popup opens after its delay and takes a life.
    virtual void OpenLosePopup() = 0;
    virtual void UnlockInput() = 0;
    // The rules are running a chain of void bubbles; input must stay locked until it ends.
    virtual bool IsChainingVoids() const = 0;

    virtual void OpenTopCanvas() = 0;
    virtual void CloseTopCanvas() = 0;

    // The player's queue.
    virtual int NumBubblesLeft() const = 0;
    virtual void AddBubbles(int count) = 0;

    // The booster popups open on the controller's own screen.
    void OpenBuyBoostersPopup(PurchasableBoosterBubbleType type,
                              InGameBoosterButton& button) override;
    void OpenPropsGuidePopup() override;
};

// The role carried by one of the object's components, or nullptr.
inline LevelController* FindLevelController(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (auto* controller = dynamic_cast<LevelController*>(component.get())) return controller;
    return nullptr;
}

// The price of the continue offers of one attempt: the base price, then twice the last, back
// to the base when the level restarts. The level controller keeps one.
class ContinuePrice {
  public:
    // The offer being made now, and whether it is the attempt's first (which alone comes with
    // a video and a free continue). Every call doubles the next price.
    struct Offer {
        int cost;
        bool first;
    };
    Offer Next(int baseCost) {
        Offer offer{baseCost * multiplier_, multiplier_ == 1};
        if (multiplier_ < (1 << 20)) multiplier_ *= 2;
        return offer;
    }
    void Reset() { multiplier_ = 1; }
    int multiplier() const { return multiplier_; }

  private:
    int multiplier_ = 1;
};

}  // namespace qy
