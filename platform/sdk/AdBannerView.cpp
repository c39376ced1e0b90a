#include "platform/sdk/AdBannerView.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

void AdBannerView::Awake() {
    gameObject().AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject* strip = GameObject::Create("BannerStrip", &transform());
    RectTransform& rt = RectTransform::Of(*strip);
    rt.SetAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0.0f};
    rt.sizeDelta = {0, kHeight};
    strip_ = strip->AddComponent<Image>();
    strip_->color = Color::black();

    GameObject* content = GameObject::Create("BannerContent", &strip->transform());
    RectTransform& crt = RectTransform::Of(*content);
    crt.SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
    crt.sizeDelta = {0, 0};
    content->AddComponent<Image>()->color = Color::FromRgba8(90, 90, 100);
    auto* label = content->AddComponent<Text>();
    label->text = "Banner ad";
    label->fontSize = 44.0f;
}

void AdBannerView::SetBackground(Color color) {
    if (Image* s = strip_.get()) s->color = color;
}

}  // namespace qy
