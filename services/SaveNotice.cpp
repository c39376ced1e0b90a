/*
 * Watches the store on each update until it reports that it cannot save, then builds a small
 * canvas, panel and text from code and counts down its time on screen. told_ divides the two
 * phases: while it is false Update only watches, and once Show has set it nothing here clears it,
 * so a second notice is not made. The later frames fade and remove the object through the two
 * references Show keeps.
 */
#include "services/SaveNotice.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Time.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

void SaveNotice::Update() {
    if (!told_) {
        if (PlayerPrefs::CannotSave()) Show();
        return;
    }
    GameObject* notice = notice_.get();
    if (!notice) return;
    // Unscaled time lets the notice run out even while the game's time scale is zero.
    shownFor_ += Time::unscaledDeltaTime();
    const float fadeFrom = kShownSeconds - kFadeSeconds;
    // The fade starts at 5.5 s; before that the expression is above 1 and the clamp holds it at 1.
    // At 5.75 s it gives 1 - 0.25 / 0.5 = 0.5.
    if (CanvasGroup* group = group_.get())
        group->alpha = std::clamp(1.0f - (shownFor_ - fadeFrom) / kFadeSeconds, 0.0f, 1.0f);
    if (shownFor_ >= kShownSeconds) GameObject::Destroy(notice);
}

void SaveNotice::Show() {
    told_ = true;
    shownFor_ = 0.0f;
    Debug::Log(std::string("told the player: ") + kText);

    GameObject* root = GameObject::Create("SaveNotice", &transform());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 0.0f;
    canvas->raycastTarget = false;
    group_ = root->AddComponent<CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;

    GameObject* panel = GameObject::Create("Panel", &root->transform());
    RectTransform& rt = RectTransform::Of(*panel);
    rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt.pivot = {0.5f, 1.0f};
    rt.sizeDelta = {1000, 210};
    rt.anchoredPosition = {0, -24};
    auto* back = panel->AddComponent<Image>();
    back->color = Color::FromRgba8(120, 24, 24).WithAlpha(0.94f);
    back->raycastTarget = false;

    GameObject* label = GameObject::Create("Text", &panel->transform());
    RectTransform& lt = RectTransform::Of(*label);
    lt.SetAnchors({0, 0}, {1, 1});
    lt.sizeDelta = {-60, -30};
    auto* text = label->AddComponent<Text>();
    text->SetText(kText);
    text->fontSize = 38.0f;
    text->color = Color::white();
    text->raycastTarget = false;
    notice_ = root;
}

}  // namespace qy
