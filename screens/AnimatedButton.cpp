/*
 * Runs a click on two timers started by name: the names passed to Invoke must match those
 * registered in Awake.
 */
#include "screens/AnimatedButton.hpp"

#include "audio/SoundPlayer.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

void AnimatedButton::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    RegisterInvokable("Unblock", [this] { blockInput = false; });
    RegisterInvokable("RunActions", [this] { onClick.Invoke(); });
}

void AnimatedButton::OnPointerClick(PointerEventData& data) {
    if (!Interactable || data.button != PointerEventData::Button::Left || blockInput) return;
    blockInput = true;
    Press();
    Invoke("Unblock", kBlockTime);
}

// Skips the checks of OnPointerClick and leaves blockInput alone, so direct calls are not held
// back by the block time.
void AnimatedButton::Press() {
    if (!gameObject().activeInHierarchy()) return;
    if (Animator* anim = animator.get()) anim->SetTrigger("Pressed");
    if (!ClickSound.empty()) SoundPlayer::PlaySoundFx(ClickSound);
    Invoke("RunActions", kActionDelay);
}

}  // namespace qy
