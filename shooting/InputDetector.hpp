#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class Camera;
class GameObject;
class PlayerBubbles;
class Shooter;

// Decides at the start of each press whether it is a tap on the queue rather than an aim:
// on the swap icon or the energy orb (the topmost interface object under the finger), or on
// any collider (the next bubble, the launcher's bubble, a board bubble). Such a press goes to
// the queue and does not aim for the whole gesture.
class InputDetector : public Component {
  public:
    Ref<GameObject> gameScreen;
    Ref<qy::PlayerBubbles> playerBubbles;
    Ref<qy::Shooter> shooter;
    Ref<GameObject> swapBubblesIcon;
    Ref<GameObject> energyOrb;

    void Start() override;
    void Update() override;

  private:
    Ref<Camera> mainCamera_;
};

}  // namespace qy
