#pragma once

#include "platform/core/GameObject.hpp"

namespace qy {

// What the aim, the player's queue and the board scroll ask of the level controller. The
// controller lives above this folder: it implements this beside its screen base, and the
// shooting components reach it through the object the scene names "GameScreen" (see
// FindShootingScreen). It is not a component itself, so the controller can carry other
// roles of the same kind without a second component base.
class ShootingScreen {
  public:
    virtual ~ShootingScreen() = default;

    // Shots are left, input is not locked, the rules have started the level and no popup
    // is open. The shooter asks every frame while the player drags.
    virtual bool CanPlayerShoot() const = 0;
    // The lock a shot takes while it flies and the board settles.
    virtual bool IsInputLocked() const = 0;
    virtual void LockInput() = 0;
    // Clears the lock, unless the rules are still running a chain that must finish first.
    virtual void UnlockInput() = 0;
    // Any popup on the screen's stack; taps on the queue are ignored meanwhile.
    virtual bool IsPopupOpen() const = 0;
    // Removes the level-completed banner at the end of the bonus throws after a win.
    virtual void CloseLevelCompletedAnimation() = 0;
};

// The role carried by one of the object's components, or nullptr.
inline ShootingScreen* FindShootingScreen(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (auto* screen = dynamic_cast<ShootingScreen*>(component.get())) return screen;
    return nullptr;
}

}  // namespace qy
