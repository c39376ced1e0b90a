#include "screens/Popup.hpp"

#include "audio/SoundPlayer.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "screens/BaseScreen.hpp"

namespace qy {

void Popup::Awake() {
    if (!animator) animator = GetComponent<Animator>();
}

void Popup::Start() {
    if (!OpenSound.empty()) SoundPlayer::PlaySoundFx(OpenSound);
    OnOpen.Invoke();
}

void Popup::Close() {
    if (closing_) return;
    closing_ = true;
    // The top canvas may have been raised for a tutorial while the popup was open; it goes
    // back above the popups' canvas.
    if (GameObject* top = GameObject::Find("CanvasTop")) {
        if (auto* topCanvas = top->GetComponent<Canvas>();
            topCanvas && topCanvas->sortingOrder != 1)
            topCanvas->sortingOrder = 1;
    }
    OnClose.Invoke();
    if (BaseScreen* screen = ParentScreen.get()) screen->ClosePopup();
    if (Animator* anim = animator.get()) {
        anim->Play("Close");
        GameObject::Destroy(&gameObject(), kCloseDelay);
    } else {
        GameObject::Destroy(&gameObject());
    }
}

}  // namespace qy
