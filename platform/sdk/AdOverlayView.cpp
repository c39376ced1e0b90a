/*
 * Builds the look of a shown ad out of child objects and then copies the state of the AdOverlay on
 * the same object into them. Awake creates the parts and keeps references to the ones that change;
 * LateUpdate refreshes the bar and the countdown. The counting and the closing stay in AdOverlay,
 * which has to be on the object before Awake runs, since it is looked up only there.
 */
#include "platform/sdk/AdOverlayView.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/sdk/AdOverlay.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace qy {
namespace {

// A child rectangle anchored inside parent; size and offset in canvas units.
GameObject* MakeRect(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 size, Vector2 offset = {}) {
    GameObject* obj = GameObject::Create(name, &parent);
    RectTransform& rt = RectTransform::Of(*obj);
    // Where the two anchors are equal, size is the rectangle's own size; where they span the
    // parent, it is added to the parent's, so {0, 0} fills it.
    rt.SetAnchors(anchorMin, anchorMax);
    rt.sizeDelta = size;
    rt.anchoredPosition = offset;
    return obj;
}

Text* AddLabel(GameObject& obj, std::string text, float fontSize) {
    auto* label = obj.AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = Color::white();
    return label;
}

}  // namespace

void AdOverlayView::Awake() {
    EventSystem::Current();  // the close button needs the pointer events
    overlay_ = GetComponent<AdOverlay>();
    auto* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;

    // The backdrop is a ray cast target, so nothing under the ad can be touched.
    GameObject* backdrop = MakeRect("Backdrop", transform(), {0, 0}, {1, 1}, {0, 0});
    backdrop->AddComponent<Image>()->color = Color::black().WithAlpha(0.92f);

    GameObject* video = MakeRect("Video", transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 540});
    video->AddComponent<Image>()->color = Color::FromRgba8(30, 34, 48);
    // Anchored along the panel's top edge: as wide as the panel, 80 high and moved 60 down.
    GameObject* title = MakeRect("Title", video->transform(), {0, 1}, {1, 1}, {0, 80}, {0, -60});
    AddLabel(*title, "Ad", 48.0f);
    GameObject* count = MakeRect("Countdown", video->transform(), {0, 0}, {1, 1}, {0, 0});
    countdown_ = AddLabel(*count, "", 96.0f);

    // Measured from the centres, the panel's lower edge is at -270 and this bar reaches from -298
    // to -322, which leaves a gap of 28.
    GameObject* barBack =
        MakeRect("ProgressBack", transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 24}, {0, -310});
    barBack->AddComponent<Image>()->color = Color::FromRgba8(70, 70, 80);
    GameObject* bar = MakeRect("Progress", barBack->transform(), {0, 0}, {1, 1}, {0, 0});
    auto* fill = bar->AddComponent<Image>();
    fill->color = Color::FromRgba8(250, 200, 60);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    // The fill only shows progress, so it is kept out of pointer ray casts.
    fill->raycastTarget = false;
    bar_ = fill;

    GameObject* close =
        MakeRect("CloseButton", transform(), {1, 1}, {1, 1}, {120, 120}, {-90, -90});
    close->AddComponent<Image>()->color = Color::FromRgba8(235, 235, 235, 230);
    GameObject* x = MakeRect("X", close->transform(), {0, 0}, {1, 1}, {0, 0});
    AddLabel(*x, "X", 64.0f)->color = Color::FromRgba8(30, 30, 30);
    // The handler holds a Ref instead of a plain pointer and checks it on every click, so a click
    // when the overlay is gone does nothing.
    Ref<AdOverlay> overlay = overlay_;
    close->AddComponent<Button>()->onClick.push_back([overlay] {
        if (AdOverlay* o = overlay.get()) o->Close();
    });
    close_ = &RectTransform::Of(*close);
    // Fills in the first state at once, as the countdown was created with an empty text. With the
    // default length of 5 it reads "5" and the bar is empty.
    LateUpdate();
}

void AdOverlayView::LateUpdate() {
    AdOverlay* overlay = overlay_.get();
    // Without an overlay the parts keep what they last showed.
    if (!overlay) return;
    if (Image* bar = bar_.get()) bar->SetFillAmount(overlay->progress());
    if (Text* text = countdown_.get()) {
        // The closing words get a smaller size so that they fit the panel on one line.
        text->fontSize = overlay->finished() ? 64.0f : 96.0f;
        // SecondsLeft rounds up: 1.2 seconds into a length of 5, 3.8 are left, so the text is "4"
        // while the bar stands at 0.24. The words replace the number once the overlay has
        // finished, not when it is closed early.
        text->SetText(overlay->finished() ? "Thanks for watching"
                                          : std::to_string(overlay->SecondsLeft()));
    }
}

// Gives a default Rect while there is no close button, so callers need no check of their own
// before asking.
Rect AdOverlayView::closeButtonScreenRect() const {
    return close_ ? close_->screenRect() : Rect{};
}

}  // namespace qy
