#include "meta/LoadingImg.hpp"

#include <algorithm>

#include "platform/loop/Time.hpp"
#include "screens/Transition.hpp"
#include "services/CtrlADsState.hpp"

namespace qy {

void LoadingImg::Start() {
    Image* bar = Loading.get();
    if (!bar) return;
    // The scene makes the bar a left-to-right fill; it starts empty whatever it was saved at.
    bar->SetFillAmount(0.0f);
}

void LoadingImg::Update() {
    Image* bar = Loading.get();
    if (!bar || HaveChanged) return;
    if (HaveLoaded) {
        // The frame after the bar is full, so the full bar is seen once.
        HaveChanged = true;
        CtrlADsState::Instance().ShowDailyPopup = true;
        Transition::LoadLevel(kNextScene, kFadeDuration, Color::black());
        return;
    }
    bar->SetFillAmount(std::min(1.0f, bar->fillAmount() + Time::deltaTime() * kFillPerSecond));
    if (bar->fillAmount() >= 1.0f) HaveLoaded = true;
}

}  // namespace qy
