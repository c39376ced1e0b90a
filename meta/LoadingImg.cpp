#include "meta/LoadingImg.hpp"

#include <algorithm>

#include "platform/loop/Time.hpp"
#include "screens/Transition.hpp"
#include "services/CtrlADsState.hpp"

namespace qy {

void LoadingImg::Start() {
    Image* bar = Loading.get();
    if (!bar) return;
    // A template cannot name an image's kind (its "type" is the component's own key), so the
    // bar makes itself a left-to-right fill here.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = Image::kOriginLeft;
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
