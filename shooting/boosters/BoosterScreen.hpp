#pragma once

#include "level/board/BubbleTypes.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

class InGameBoosterButton;

// What the in-game booster buttons and the unlock guide ask of the level controller. The
// controller sits above this folder and carries this role; the buttons reach it through the
// object the scene names "GameScreen" (FindBoosterScreen).
class BoosterScreen {
  public:
    virtual ~BoosterScreen() = default;

    // The level being played.
    virtual int CurrentLevel() const = 0;
    virtual bool IsInputLocked() const = 0;
    // A booster bubble (or the energy bomb) already lies in the launcher.
    virtual bool HasSpecialBubble() const = 0;
    // The bonus throws after a win are playing.
    virtual bool IsPlayingEndGameSequence() const = 0;
    // Super aim on the shooter; the bubble boosters laid over the launcher bubble.
    virtual void ApplyBooster(PurchasableBoosterBubbleType type) = 0;
    virtual bool IsSuperAimEnabled() const = 0;
    // Play starts (when a guide closes).
    virtual void StartGame() = 0;

    // The popups of the boosters: the pack on sale for an empty booster (told which button
    // to update after a purchase), and the guide that explains a booster or the swap.
    virtual void OpenBuyBoostersPopup(PurchasableBoosterBubbleType type,
                                      InGameBoosterButton& button) = 0;
    virtual void OpenPropsGuidePopup() = 0;
};

// The role carried by one of the object's components, or nullptr.
inline BoosterScreen* FindBoosterScreen(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (auto* screen = dynamic_cast<BoosterScreen*>(component.get())) return screen;
    return nullptr;
}

inline BoosterScreen* FindBoosterScreen() {
    return FindBoosterScreen(GameObject::Find("GameScreen"));
}

}  // namespace qy
