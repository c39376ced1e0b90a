#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "screens/ActionList.hpp"

namespace qy {

class BaseScreen;

// The component at the root of every popup template; all popups derive from it. A popup
// closes itself (its close buttons call Close): it tells the screen that opened it, plays
// its "Close" state and goes 0.5 s later.
class Popup : public Component {
  public:
    // The close animation is at most this long; the popup is destroyed when it ends.
    static constexpr float kCloseDelay = 0.5f;

    Ref<BaseScreen> ParentScreen;
    ActionList OnOpen;
    // Played as the popup opens ("Popup"; "" for a silent one).
    std::string OpenSound = "Popup";
    ActionList OnClose;
    Ref<Animator> animator;

    void Awake() override;
    void Start() override;
    virtual void Close();

    // True from the first Close on; a second Close (a close button tapped again during the
    // closing animation) does nothing, so it cannot take another popup's stack entries.
    bool isClosing() const { return closing_; }

  private:
    bool closing_ = false;
};

}  // namespace qy
