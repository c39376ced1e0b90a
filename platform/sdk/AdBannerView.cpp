#include "platform/sdk/AdBannerView.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/SpriteRenderer.hpp"

namespace qy {

void AdBannerView::Awake() {
    GameObject* strip = GameObject::Create("BannerStrip", &transform());
    strip_ = strip->AddComponent<SpriteRenderer>();
    strip_->sortingOrder = kSortingOrder;
    strip_->color = Color::black();
    GameObject* content = GameObject::Create("BannerContent", &transform());
    content_ = content->AddComponent<SpriteRenderer>();
    content_->sortingOrder = kSortingOrder + 1;
    content_->color = Color::FromRgba8(90, 90, 100);
    Layout();
}

void AdBannerView::SetBackground(Color color) {
    if (SpriteRenderer* s = strip_.get()) s->color = color;
}

void AdBannerView::LateUpdate() {
    Layout();
}

void AdBannerView::Layout() {
    Camera* cam = Camera::main();
    Rect view = cam ? cam->ViewRect() : Rect{-4.5f, -8.0f, 9.0f, 16.0f};
    float height = view.height * kHeightShare;
    Vector2 centre{view.center().x, view.y + height * 0.5f};
    transform().SetPosition(centre);
    strip_->SetSize({view.width, height});
    strip_->transform().SetPosition(centre);
    content_->SetSize({view.width * 0.8f, height * 0.8f});
    content_->transform().SetPosition(centre);
}

}  // namespace qy
