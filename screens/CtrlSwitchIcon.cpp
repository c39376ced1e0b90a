/*
 * Turns the icon in Update while a coroutine begun in Start fades it in and out without end.
 */
#include "screens/CtrlSwitchIcon.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/ui/UiTweens.hpp"

namespace qy {

void CtrlSwitchIcon::Start() {
    speed = 150.0f;
    thisimg = GetComponent<Image>();
    StartCoroutine(Blink());
}

void CtrlSwitchIcon::Update() {
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + speed * Time::deltaTime());
}

Routine CtrlSwitchIcon::Blink() {
    for (;;) {
        if (Image* image = thisimg.get()) UiTweens::Fade(*image, 1.0f, kFadeTime);
        // The wait covers the fade and then the hold: 0.4 + 2.5 = 2.9 s here and 1.9 s below, so a
        // blink takes 4.8 s.
        co_await WaitForSeconds{kFadeTime + kShownTime};
        if (Image* image = thisimg.get()) UiTweens::Fade(*image, 0.0f, kFadeTime);
        co_await WaitForSeconds{kFadeTime + kHiddenTime};
    }
}

}  // namespace qy
