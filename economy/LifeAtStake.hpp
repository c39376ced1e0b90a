#pragma once

#include "platform/core/GameObject.hpp"

namespace qy {

// What the lives checker asks the open level when the game is closed: whether leaving now
// gives up an attempt still in play. A level already won, or lost with its life already
// taken, is not: closing the game then costs nothing. The level controller carries it.
class LifeAtStake {
  public:
    virtual ~LifeAtStake() = default;
    virtual bool IsLifeAtStake() const = 0;
};

// The role carried by one of the object's components, or nullptr.
inline const LifeAtStake* FindLifeAtStake(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (auto* stake = dynamic_cast<const LifeAtStake*>(component.get())) return stake;
    return nullptr;
}

}  // namespace qy
