#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "screens/ActionList.hpp"

namespace qy {

// The game's button: a left click plays the "Pressed" animation and runs the actions 0.1 s
// later, so the press is seen before the screen changes; further clicks are ignored for
// 0.5 s, so a double tap cannot open a popup twice. Every press plays ClickSound ("Click"
// unless a template names another, or "" for a button that must stay silent).
class AnimatedButton : public Component, public IPointerClickHandler {
  public:
    static constexpr float kBlockTime = 0.5f;
    static constexpr float kActionDelay = 0.1f;

    bool Interactable = true;
    ActionList onClick;
    Ref<Animator> animator;
    bool blockInput = false;
    std::string ClickSound = "Click";

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;
    // Plays the press and runs the actions (what a click does once it is accepted).
    void Press();
};

}  // namespace qy
